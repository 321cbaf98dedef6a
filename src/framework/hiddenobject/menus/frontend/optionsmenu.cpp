#include "framework/hiddenobject/menus/frontend/optionsmenu.h"

#include <cstdio>

#include "framework/core/gui/infobox.h"
#include "framework/core/gui/widgets/checkbox.h"
#include "framework/core/gui/widgets/slider.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/menus/frontend/creditsmenu.h"
#include "framework/hiddenobject/menus/frontend/languagemenu.h"
#include "framework/hiddenobject/menus/frontend/mainmenu.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/system/publisher.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr const char* kFullScreenBox = "OptionsToggleFullScreen";
constexpr const char* kMuteBox = "OptionsToggleMute";
/// Takes the place of the two above on a platform that is always full screen.
constexpr const char* kSoloMuteBox = "OptionsToggleMuteSolo";
constexpr const char* kLanguageButton = "OptionsLanguageButton";

void fncOptionsDoNothingAction() { std::puts("Menu item does nothing."); }

void fncOptionsLanguageSelectAction() {
  CloseWindowNamed(mtCHOGMainMenu::kWindowName);
  LoadLayout(mtCHOGLanguageMenu::kLayout, true, GetRootWindow());
}

}  // namespace

void mtCHOGOptionsMenu::BindControls() {
  ReadSettings();
  BindSlider("OptionsSfxVolumeSlider", effectsVolume_, [this] { ApplyEffectsVolume(); });
  BindSlider("OptionsMusicVolumeSlider", musicVolume_, fncOptionsDoNothingAction);
  BindCheckBox(kFullScreenBox, fullScreen_, [this] { ApplyFullScreen(); });
  for (const char* box : {kMuteBox, kSoloMuteBox}) BindCheckBox(box, muteAll_, [this] { ApplyMute(); });
  BindCheckBox("OptionsToggleCursor", customCursor_, [this] { ApplyCursor(); });
  BindAction(kLanguageButton, fncOptionsLanguageSelectAction);
  BindAction("OptionsDoneButton", [this] { SaveAndClose(); });
  BindSubMenu("OptionsCreditsButton", mtCHOGCreditsMenu::kLayout);
  ShowPlatformControls();
  gPublisher->OnOptionsShown();
}

void mtCHOGOptionsMenu::ReadSettings() {
  effectsVolume_ = GetProfileVolume(*gProfileData, ProfileKey::kSfxVolume);
  musicVolume_ = GetProfileVolume(*gProfileData, ProfileKey::kMusicVolume);
  muteAll_ = gProfileData->GetBool(ProfileKey::kMuteAll);
  customCursor_ = gProfileData->GetBool(ProfileKey::kCustomCursor);
  fullScreen_ = gDisplayController->IsFullScreen();
  gProfileData->SetBool(ProfileKey::kFullScreen, fullScreen_);
}

void mtCHOGOptionsMenu::BindSlider(const TString& name, float& value, const fncButtonAction& onRelease) {
  if (auto* slider = dynamic_cast<mtCSlider*>(BindAction(name, onRelease))) slider->BindValue(&value);
}

void mtCHOGOptionsMenu::BindCheckBox(const TString& name, bool& value, const fncButtonAction& onToggle) {
  if (auto* box = dynamic_cast<mtCCheckBox*>(BindAction(name, onToggle))) box->BindValue(&value);
}

void mtCHOGOptionsMenu::ShowPlatformControls() {
  const bool canSwitch = gDisplayController->CanToggleFullScreen();
  ShowControl(kFullScreenBox, canSwitch);
  ShowControl(kMuteBox, canSwitch || !FindChild(kSoloMuteBox));
  ShowControl(kSoloMuteBox, !canSwitch);
  // The game has one language.
  ShowControl(kLanguageButton, false);
}

void mtCHOGOptionsMenu::Update(int /*elapsedMs*/) {
  // The music follows its knob during the drag.
  SetProfileVolume(*gProfileData, ProfileKey::kMusicVolume, musicVolume_);
  ApplyProfileVolumes(*gProfileData);

  const bool stored = gProfileData->GetBool(ProfileKey::kFullScreen);
  if (fullScreen_ == stored) return;
  fullScreen_ = stored;
  if (auto* box = FindChild<mtCCheckBox>(kFullScreenBox)) box->SetValue(stored);
}

void mtCHOGOptionsMenu::ApplyEffectsVolume() {
  SetProfileVolume(*gProfileData, ProfileKey::kSfxVolume, effectsVolume_);
  ApplyProfileVolumes(*gProfileData);
  gAudioManager->PlayEffect("audio/sfx/volSliderFeedback.ogg");
}

void mtCHOGOptionsMenu::ApplyMute() {
  gProfileData->SetBool(ProfileKey::kMuteAll, muteAll_);
  ApplyProfileVolumes(*gProfileData);
}

void mtCHOGOptionsMenu::ApplyCursor() {
  gProfileData->SetBool(ProfileKey::kCustomCursor, customCursor_);
  SetCustomCursor(customCursor_);
}

void mtCHOGOptionsMenu::ApplyFullScreen() {
  if (fullScreen_ || gDisplayController->CanRunWindowed()) {
    gDisplayController->SetFullScreen(fullScreen_);
  } else {
    fullScreen_ = true;
    ShowInfoBox({}, gStringTable->GetString("displayerror"), this);
  }
  gProfileData->SetBool(ProfileKey::kFullScreen, fullScreen_);
}

void mtCHOGOptionsMenu::SaveAndClose() {
  SetProfileVolume(*gProfileData, ProfileKey::kSfxVolume, effectsVolume_);
  SetProfileVolume(*gProfileData, ProfileKey::kMusicVolume, musicVolume_);
  gProfileData->SetBool(ProfileKey::kFullScreen, fullScreen_);
  ApplyMute();
  SaveProgress();
  Close();
}
