#include <gmock/gmock.h>

#include "engine/platform/app/platform.h"
#include "framework/core/game.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/platform/display/displaycontroller.h"
#include "support/fakewindowsystem.h"
#include "support/gamefixture.h"

namespace {

using Entry = support::GameTest;

TEST_F(Entry, AFirstRunLeadsFromTheSplashToTheFirstSceneAndTheNextRunContinuesIt) {
  WriteScene("trailhead", "gui=gui/hud/hud.txt,", {"HDN-cup,0,0,0"});
  ASSERT_TRUE(Launch());
  EXPECT_EQ(Desktop().window->title, "Meadowlark Tales: Trail Warden");
  EXPECT_THAT(UserFolder().string(), testing::HasSubstr("/brightKite/Trail Warden 2"));
  ASSERT_TRUE(SkipSplash());
  CreatePlayer("Ada");
  ASSERT_TRUE(WaitForScene("trailhead")) << Log();

  ASSERT_TRUE(Restart());
  EXPECT_EQ(gProfileData->GetString(ProfileKey::kName), "Ada");
  ClickOn("MainMenuContinueButton");
  EXPECT_TRUE(WaitForScene("trailhead"));
}

TEST_F(Entry, TheGameTicksAtMostOnceInSixteenMillisecondsAndNeverSplitsAStep) {
  ASSERT_TRUE(Launch());
  RunFrame(20);
  const std::pair<uint32_t, int> framesAndTicks[] = {{15, 0}, {2, 17}, {16, 16}, {5000, 5000}};
  for (const auto& [frameMs, tickMs] : framesAndTicks) {
    const int64_t before = gGame->GetRunningTime();
    RunFrame(frameMs);
    EXPECT_EQ(gGame->GetRunningTime() - before, tickMs) << frameMs;
  }
}

TEST_F(Entry, TheGameStandsStillWithoutTheFocusAndThenCatchesUp) {
  ASSERT_TRUE(LaunchAsPlayer());
  HoverAt(FindWindow("MainMenuOptionsButton")->GetScreenPosition());
  ASSERT_NE(gWindowManager->GetCapturedWindow(), nullptr);
  const int64_t before = gGame->GetRunningTime();

  Desktop().SetActive(false);
  RunFrames(3, 1000);
  EXPECT_EQ(gGame->GetRunningTime(), before);
  EXPECT_EQ(gWindowManager->GetCapturedWindow(), nullptr);

  Desktop().SetActive(true);
  RunFrame(20);
  EXPECT_EQ(gGame->GetRunningTime(), before + 3020);
}

TEST_F(Entry, AltEnterIsRememberedForThePlayer) {
  Desktop().SetDesktopSize({1280, 1024});
  ASSERT_TRUE(LaunchAsPlayer());
  const bool wasFullScreen = gDisplayController->IsFullScreen();
  PressKey(host::Key::kEnter, {.alt = true});
  RunFrames(3);
  ASSERT_TRUE(Restart());
  EXPECT_NE(gDisplayController->IsFullScreen(), wasFullScreen);
}

TEST_F(Entry, ClosingTheWindowEndsTheProgramCleanly) {
  ASSERT_TRUE(LaunchAsPlayer());
  CloseWindow();
  EXPECT_FALSE(RunFrames(3));
  EXPECT_EQ(Stop(), 0);
  EXPECT_FALSE(gGame);
}

}  // namespace
