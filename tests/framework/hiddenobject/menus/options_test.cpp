#include "framework/core/gui/widgets/checkbox.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/platform/display/displaycontroller.h"
#include "support/fakewindowsystem.h"
#include "support/menufixture.h"

namespace {

constexpr const char* kMusicSlider = "OptionsMusicVolumeSlider";
constexpr const char* kEffectsSlider = "OptionsSfxVolumeSlider";
constexpr const char* kFullScreenBox = "OptionsToggleFullScreen";
constexpr const char* kFeedback = "audio/sfx/volSliderFeedback.ogg";

class Options : public support::MenuTest {
 protected:
  void OpenOptions() {
    LaunchToMainMenu();
    ClickOn("MainMenuOptionsButton");
  }

  static mtPoint KnobAt(const TString& sliderName, float value) {
    const mtCWindow* slider = FindWindow(sliderName);
    return slider->GetScreenPosition() + mtPoint(TruncateToInt((value - 0.5f) * slider->GetWidth()), 0);
  }

  /// Leaves the pointer's button down.
  void PullKnob(const TString& slider, float to) {
    PressAt(KnobAt(slider, 0.75f));
    HoverAt(KnobAt(slider, to));
    HoverAt(KnobAt(slider, to));
  }

  void LetGo() {
    ReleaseButton();
    RunFrame();
  }

  static float Volume(SoundGroup group) { return Sound().groupVolumes[group]; }
  static bool IsTicked(const TString& box) { return FindWindow<mtCCheckBox>(box)->GetValue(); }
};

TEST_F(Options, MusicFollowsItsKnobAndEffectsWaitForTheRelease) {
  OpenOptions();
  PullKnob(kMusicSlider, -0.2f);
  EXPECT_EQ(Volume(SoundGroup::kMusic), 0.0f);
  LetGo();

  PullKnob(kEffectsSlider, 1.2f);
  EXPECT_EQ(Volume(SoundGroup::kEffects), 0.75f);
  EXPECT_EQ(TimesPlayed(kFeedback), 0);
  LetGo();
  EXPECT_EQ(Volume(SoundGroup::kEffects), 1.0f);
  EXPECT_EQ(TimesPlayed(kFeedback), 1);

  ClickOn("OptionsDoneButton");
  EXPECT_FALSE(gProfileData->IsDirty());
  Stop();
  Launch();
  EXPECT_EQ(gProfileData->GetInt(ProfileKey::kSfxVolume), 1000);
  EXPECT_EQ(gProfileData->GetInt(ProfileKey::kMusicVolume), 0);
}

TEST_F(Options, MuteSilencesBothGroupsButKeepsTheVolumes) {
  OpenOptions();
  ClickOn("OptionsToggleMute");
  PullKnob(kEffectsSlider, 1.2f);
  LetGo();
  ClickOn("OptionsDoneButton");
  EXPECT_EQ(Volume(SoundGroup::kEffects), 0.0f);
  EXPECT_EQ(Volume(SoundGroup::kMusic), 0.0f);
  EXPECT_EQ(gProfileData->GetInt(ProfileKey::kSfxVolume), 1000);

  ClickOn("MainMenuOptionsButton");
  EXPECT_TRUE(IsTicked("OptionsToggleMute"));
  ClickOn("OptionsToggleMute");
  EXPECT_EQ(Volume(SoundGroup::kMusic), 0.75f);
}

TEST_F(Options, AVolumeThatIsWrittenBackDoesNotDrift) {
  Launch();
  for (int volume = 0; volume <= 1000; ++volume) {
    gProfileData->SetInt(ProfileKey::kMusicVolume, volume);
    SetProfileVolume(*gProfileData, ProfileKey::kMusicVolume,
                     GetProfileVolume(*gProfileData, ProfileKey::kMusicVolume));
    ASSERT_EQ(gProfileData->GetInt(ProfileKey::kMusicVolume), volume);
  }
  SetProfileVolume(*gProfileData, ProfileKey::kMusicVolume, 0.7499f);
  EXPECT_EQ(gProfileData->GetInt(ProfileKey::kMusicVolume), 749);
}

TEST_F(Options, CursorBoxSwapsThePointerAndCreditsOpenOnTop) {
  OpenOptions();
  EXPECT_FALSE(IsWindowShown("OptionsLanguageButton"));
  ClickOn("OptionsToggleCursor");
  EXPECT_TRUE(gProfileData->GetBool(ProfileKey::kCustomCursor));
  EXPECT_FALSE(Desktop().window->cursorShown);
  ClickOn("OptionsToggleCursor");
  EXPECT_TRUE(Desktop().window->cursorShown);

  ClickOn("OptionsCreditsButton");
  ASSERT_TRUE(IsOpen("CreditsScreenWindow"));
  ClickOn("CreditsScreenDoneButton");
  EXPECT_EQ(gWindowManager->GetTopModalWindow(), FindWindow("OptionsMenuWindow"));
}

TEST_F(Options, FullScreenBoxSwitchesUnlessNoWindowFits) {
  OpenOptions();
  EXPECT_FALSE(IsTicked(kFullScreenBox)) << "It shows the display as it is, not as the profile has it";
  ClickOn(kFullScreenBox);
  EXPECT_TRUE(gDisplayController->IsFullScreen());
  ClickOn(kFullScreenBox);
  EXPECT_FALSE(gDisplayController->IsFullScreen());
  EXPECT_FALSE(gProfileData->GetBool(ProfileKey::kFullScreen));

  PressKey(host::Key::kEnter, {.alt = true});
  RunFrames(3);
  ASSERT_TRUE(gDisplayController->IsFullScreen());
  EXPECT_TRUE(IsTicked(kFullScreenBox));
  EXPECT_FALSE(IsOpen("InfoBoxWindow"));

  Desktop().SetDesktopSize({1024, 768});
  ClickOn(kFullScreenBox);
  EXPECT_EQ(TextOf("InfoBoxMessage"), Text("displayerror"));
  EXPECT_TRUE(gDisplayController->IsFullScreen());
  EXPECT_TRUE(IsTicked(kFullScreenBox));
  EXPECT_TRUE(gProfileData->GetBool(ProfileKey::kFullScreen));
}

}  // namespace
