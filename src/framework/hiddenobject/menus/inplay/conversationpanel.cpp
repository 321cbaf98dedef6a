#include "framework/hiddenobject/menus/inplay/conversationpanel.h"

#include <charconv>
#include <string_view>

#include "engine/core/base/contentlog.h"
#include "framework/core/gui/widgets/animatedpanel.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/files/file.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr int kCharacters = 25;
/// How many line numbers in a row a conversation may lack and still go on after them: far more than a slip of the
/// numbering.
constexpr int kLongestGap = 50;
constexpr const char* kTextBox = "ConvTxt";

TString BuildConversationKey(const TString& name, int character, int line) {
  return TStringFormat::Format("%sc%dm%d", name, character, line);
}

bool Speaks(const TString& name, int character, int line) {
  return gStringTable->HasString(BuildConversationKey(name, character, line));
}

bool IsSpoken(const TString& name, int line) {
  for (int character = 1; character <= kCharacters; ++character) {
    if (Speaks(name, character, line)) return true;
  }
  return false;
}

/// The first line from `line` on that some character speaks, looking no further than the longest gap; 0 for none.
int NextSpokenLine(const TString& name, int line) {
  for (int next = line; next <= line + kLongestGap; ++next) {
    if (IsSpoken(name, next)) return next;
  }
  return 0;
}

/// Names the lines that no character speaks before `label`, which goes on after them, at the line of `label`.
void ReportMissingLines(const TString& name, int first, int last, const TString& label) {
  FH50::TContentPlace place = gStringTable->PlaceOf(label);
  if (place.file.IsEmpty()) place.file = "strings.xml";
  const TString lines =
      first == last ? TStringFormat::Format("line %d", first) : TStringFormat::Format("lines %d to %d", first, last);
  FH50::ReportContentMistake(
      FH50::ContentMistake::kError, place,
      TStringFormat::Format("the conversation %s has no %s, as no string from %s to %s exists, so it goes on with %s",
                            name, lines, BuildConversationKey(name, 1, first),
                            BuildConversationKey(name, kCharacters, last), label));
}

/// The first line after `line` that some character of the conversation speaks, however far it lies; 0 for none.
int LaterSpokenLine(const TString& name, int line) {
  int first = 0;
  for (const TString& label : gStringTable->LabelsStartingWith(name + "c")) {
    const std::string_view rest = label.View().substr(name.View().size() + 1);
    int character = 0;
    int spoken = 0;
    const auto [marker, readCharacter] = std::from_chars(rest.data(), rest.data() + rest.size(), character);
    if (readCharacter != std::errc() || marker == rest.data() + rest.size() || *marker != 'm') continue;
    if (std::from_chars(marker + 1, rest.data() + rest.size(), spoken).ec != std::errc()) continue;
    // Only a label written just as the panel asks for it, with no sign, zeros or text added, is ever said.
    if (character < 1 || character > kCharacters || label != BuildConversationKey(name, character, spoken)) continue;
    if (spoken > line && (first == 0 || spoken < first)) first = spoken;
  }
  return first;
}

/// Names the lines after `said`, the last line said, that the conversation never reaches, as more than the longest
/// gap lies before them.
void ReportUnreachedLines(const TString& name, const TString& said, int line) {
  const int later = LaterSpokenLine(name, line);
  if (later == 0) return;
  TString laterLabel;
  for (int character = 1; character <= kCharacters && laterLabel.IsEmpty(); ++character) {
    if (Speaks(name, character, later)) laterLabel = BuildConversationKey(name, character, later);
  }
  FH50::TContentPlace place = gStringTable->PlaceOf(said.IsEmpty() ? laterLabel : said);
  if (place.file.IsEmpty()) place.file = "strings.xml";
  FH50::ReportContentMistake(
      FH50::ContentMistake::kError, place,
      TStringFormat::Format("the conversation %s ends after line %d, as no string from %s to %s exists, more lines "
                            "in a row than a conversation may lack, so %s and the lines after it are never said",
                            name, line, BuildConversationKey(name, 1, line + 1),
                            BuildConversationKey(name, kCharacters, later - 1), laterLabel));
}

}  // namespace

bool ConversationExists(const TString& name) { return NextSpokenLine(name, 1) != 0; }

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
    const int next = NextSpokenLine(name_, line_ + 1);
    if (next == 0) {
      const int said = line_ - 1;
      ReportUnreachedLines(name_, said > 0 ? BuildConversationKey(name_, character_, said) : TString(), said);
      Close();
      return;
    }
    const int missing = line_;
    line_ = next;
    FindSpeaker();
    ReportMissingLines(name_, missing, next - 1, BuildConversationKey(name_, character_, line_));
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
