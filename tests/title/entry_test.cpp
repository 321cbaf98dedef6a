#include <gmock/gmock.h>

#include <cstdlib>

#include "framework/core/game.h"
#include "framework/core/gui/infobox.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/platform/display/displaycontroller.h"
#include "support/fakewindowsystem.h"
#include "support/faultydisk.h"
#include "support/gamefixture.h"
#include "support/program.h"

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

TEST_F(Entry, AFolderForSavesThatCannotBeMadeIsToldOnceOnScreen) {
  support::FaultyDisk disk;
  disk.Fail(support::FaultyDisk::Fault::kCreateFolders, "/brightKite/Trail Warden 2");
  ASSERT_TRUE(Launch());
  RunFrames(3);
  EXPECT_THAT(TextOf("InfoBoxMessage").Str(),
              testing::MatchesRegex("Your progress cannot be saved in /.*/brightKite/Trail Warden 2\\.<br>You can play "
                                    "on, but it will not be kept\\."));
  CloseWindowNamed(kInfoBoxWindowName);
  ASSERT_TRUE(SkipSplash());
  EXPECT_FALSE(FindWindow(kInfoBoxWindowName));
}

TEST_F(Entry, TheSplashSaysThatProgressIsSavedOnlyWhenItCanBe) {
  support::FaultyDisk disk;
  for (const bool canSave : {true, false}) {
    SCOPED_TRACE(canSave);
    disk.Fail(canSave ? support::FaultyDisk::Fault::kNone : support::FaultyDisk::Fault::kCreateFolders, "/brightKite");
    ASSERT_TRUE(Launch());
    RunFrames(3);
    const mtCWindow* note = FindWindow("SplashSavingNote");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->IsVisible(), canSave);
    Stop();
  }
}

TEST_F(Entry, NumbersOutOfRangeInASavedPlayerAreLimitedOnceAsTheyAreRead) {
  ASSERT_TRUE(LaunchAsPlayer());
  for (const char* key : {"sfxVol", "musicVol", "miniGameCount"}) gProfileData->SetString(key, "999999999999");
  gProfileData->SetString("runningTime", "-40");
  gProfileManager->SaveCurrent();
  ASSERT_TRUE(Restart());
  Wait(2000);
  EXPECT_EQ(gProfileData->GetInt("sfxVol"), 1000);
  EXPECT_EQ(gProfileData->GetInt("miniGameCount"), INT32_MAX);
  EXPECT_EQ(gProfileData->GetInt("runningTime"), 0);
  const std::string log = Log();
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("DX Error")));
  const std::string limited = "user00.dat holds sfxVol=999999999999, which is out of range; it is taken as 1000";
  EXPECT_EQ(log.find(limited), log.rfind(limited)) << log;
  EXPECT_THAT(log, testing::HasSubstr(limited));
}

TEST_F(Entry, ClosingTheWindowEndsTheProgramCleanly) {
  ASSERT_TRUE(LaunchAsPlayer());
  CloseWindow();
  EXPECT_FALSE(RunFrames(3));
  EXPECT_EQ(Stop(), 0);
  EXPECT_FALSE(gGame);
}

TEST_F(Entry, ClosingTheWindowWithoutTheFocusEndsTheProgramAndSavesTheScene) {
  WriteScene("grove", "gui=gui/hud/hud.txt,", {"HDN-cup,0,0,0"});
  ASSERT_TRUE(LaunchAsPlayer() && GoToScene("grove"));
  Desktop().SetActive(false);
  RunFrame();
  CloseWindow();
  EXPECT_FALSE(RunFrames(3));
  EXPECT_EQ(Stop(), 0);

  ASSERT_TRUE(LaunchAsPlayer());
  EXPECT_TRUE(gProfileData->GetString("scenes/grove/grove.txt").Contains("HDN-cup"));
}

TEST(Installation, RunsByItselfFromAnyFolder) {
  const support::TempFolder folder;
  const auto run = [&folder](const std::string& command) {
    const std::string surroundings =
        "cd '" + folder.Path().string() + "' && export XDG_DATA_HOME=$PWD XDG_RUNTIME_DIR=$PWD";
    return std::system((surroundings + " && " + command).c_str());
  };
  ASSERT_EQ(run("cmake --install '" + support::BuildPath("").string() + "' --prefix installed"), 0);
  std::filesystem::rename(folder / "installed", folder / "moved away");
  // Closes the window in the first frame, and tries to rename the game.
  folder.Write("moved away/assets/quit.txt", "1234 0,0,0,0,0 ");
  folder.Write("moved away/assets/appSettings.txt",
               "input=quit.txt," + folder.Read("moved away/assets/appSettings.txt"));
  folder.Write("moved away/assets/settings.xml", "<settings><gamename>Other</gamename></settings>");

  EXPECT_EQ(run(support::SanitizerSettings() + "'moved away/play'"), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "brightKite/Trail Warden 2/logfile.txt"));
}

}  // namespace
