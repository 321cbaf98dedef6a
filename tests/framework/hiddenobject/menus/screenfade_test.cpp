#include "framework/hiddenobject/menus/screenfade.h"

#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "support/menufixture.h"

namespace {

class ScreenFade : public support::MenuTest {
 protected:
  void SetUp() override {
    WritePicture("white.png", 64, 64, 0xFFFFFFFF);
    LaunchInto("camp");
    LoadLayoutText("Panel name=White image=white.png }");
  }

  static mtCHOGScreenFade& Fade() { return *mtCHOGScreenFade::Find(); }
  int Brightness() const { return static_cast<int>(ScenePixel({0, 0}) & 0xFF); }
};

TEST_F(ScreenFade, TakesItsTimeHoweverLongTheFramesAre) {
  for (const auto& [frameMs, darkAfter] : {std::pair{16, 25}, {100, 7}, {5000, 7}}) {
    SCOPED_TRACE(frameMs);
    Fade().FadeOut(false);
    for (int update = 1; update < darkAfter; ++update) Fade().Update(frameMs);
    EXPECT_FALSE(Fade().IsFullyDark());
    Fade().Update(frameMs);
    EXPECT_TRUE(Fade().IsFullyDark());
    EXPECT_TRUE(Fade().IsFading() && Fade().IsInputBlocking());
    Fade().Update(frameMs);
    EXPECT_FALSE(Fade().IsFading() || Fade().IsInputBlocking());

    Fade().FadeOut(false);
    EXPECT_FALSE(Fade().IsFading()) << "It is dark already";
    Fade().FadeIn();
    FinishFade();
  }
}

TEST_F(ScreenFade, DimsPictureAndSoundAndCanTurnRound) {
  Fade().FadeOut(false);
  RunFrame(4);
  EXPECT_EQ(Brightness(), 255);
  RunFrames(4, 49);
  EXPECT_NEAR(Brightness(), 128, 16);
  EXPECT_EQ(Sound().masterVolume, 0.5f);

  gWindowManager->CloseWindow(FindWindow("White"), /*waitForFade=*/true);
  Fade().FadeIn();
  RunFrames(2, 50);
  EXPECT_EQ(Sound().masterVolume, 0.75f);
  FinishFade();
  EXPECT_EQ(Brightness(), 255);

  Fade().FadeOut(false);
  RunFrames(7, 100);
  EXPECT_FALSE(IsOpen("White"));
  EXPECT_EQ(Sound().masterVolume, 0.0f);
}

TEST_F(ScreenFade, CanSpareTheMusicAndNeverUnmutes) {
  for (const auto& [muted, volume] : {std::pair{false, 0.75f}, {true, 0.0f}}) {
    gProfileData->SetBool(ProfileKey::kMuteAll, muted);
    Fade().FadeOut(true);
    RunFrames(4, 50);
    EXPECT_EQ(Sound().groupVolumes[SoundGroup::kEffects], volume / 2);
    EXPECT_EQ(Sound().masterVolume, 1.0f);
    Fade().FadeIn();
    FinishFade();
    EXPECT_EQ(Sound().groupVolumes[SoundGroup::kEffects], volume);
  }
}

TEST_F(ScreenFade, ShowsThatSomethingIsSaved) {
  gProfileManager->SaveAsync(false);
  RunFrame();
  gProfileManager->SaveAsync(false);
  EXPECT_FALSE(IsWindowShown("SavingDataMessage")) << "Nothing has changed";

  gProfileData->SetInt("acorns", 3);
  gProfileManager->SaveAsync(false);
  EXPECT_TRUE(IsWindowShown("SavingDataMessage") && IsWindowShown("BusyAnimation"));
  RunFrame();
  EXPECT_FALSE(IsWindowShown("SavingDataMessage") || IsWindowShown("BusyAnimation"));
}

}  // namespace
