#include "framework/hiddenobject/menus/inplay/conversationpanel.h"

#include "framework/core/gui/widgets/animatedpanel.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/files/file.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr int kCharacters = 25;
constexpr const char* kTextBox = "ConvTxt";

TString BuildConversationKey(const TString& name, int character, int line) {
  return TStringFormat::Format("%sc%dm%d", name, character, line);
}

bool Speaks(const TString& name, int character, int line) {
  return gStringTable->HasString(BuildConversationKey(name, character, line));
}

}  // namespace

bool ConversationExists(const TString& name) {
  for (int character = 1; character <= kCharacters; ++character) {
    if (Speaks(name, character, 1)) return true;
  }
  return false;
}

void OpenConversation(const TString& name) {
  mtCWindow* window = LoadLayout("gui/conversation/conversation.txt", true, GetRootWindow());
  if (auto* panel = dynamic_cast<mtCHOGConversationPanel*>(window)) panel->Start(name);
}

void mtCHOGConversationPanel::BindControls() {
  BindAction("ConversatoinPanleDoneButton", [this] { NextLine(); });
}

void mtCHOGConversationPanel::Start(const TString& name) {
  name_ = name;
  NextLine();
}

void mtCHOGConversationPanel::NextLine() {
  gAudioManager->StopVoice();
  if (!FindChild(kTextBox)) return;
  ++line_;
  if (!FindSpeaker()) {
    Close();
    return;
  }
  SetControlTextFromTable(kTextBox, BuildConversationKey(name_, character_, line_));
  ShowPortrait();
  const TString speech = TStringFormat::Format("audio/speech/%sc%dm%d.ogg", name_, character_, line_);
  if (FileExists(speech)) gAudioManager->PlaySound(speech, false, true, SoundGroup::kVoice);
}

bool mtCHOGConversationPanel::FindSpeaker() {
  for (int tried = 0; tried < kCharacters; ++tried) {
    if (Speaks(name_, character_, line_)) return true;
    character_ = character_ % kCharacters + 1;
  }
  return false;
}

void mtCHOGConversationPanel::ShowPortrait() {
  TString portrait = TStringFormat::Format("gui/conversation/character%d.png", character_);
  if (!FileExists(portrait)) {
    const char gender = gProfileData->GetBool(ProfileKey::kMaleCharacter) ? 'M' : 'F';
    portrait = TStringFormat::Format("gui/conversation/character%d%c.png", character_, gender);
  }
  const bool hasPortrait = FileExists(portrait);
  if (hasPortrait) SetControlImage("MugShot", portrait);
  ShowControl("MugShot", hasPortrait);
  if (auto* animated = FindChild<mtCAnimatedPanel>("MugShotAnim")) {
    animated->SetScript(TStringFormat::Format("gui/conversation/character%d.xml", character_));
  }
}
