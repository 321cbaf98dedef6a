#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/hogcore.h"
#include "packer/packwriter.h"
#include "play/park.h"
#include "play/player.h"

namespace {

namespace fs = std::filesystem;

class Playthrough : public Player {
 protected:
  void PlayTheWholePark();
  /// Whether the warden's badge hangs over the end screen: its middle changes when its 3-D scene is hidden.
  bool BadgeIsDrawn() {
    mtCWindow* scene = FindWindow("endScreenBadgeScene");
    if (!scene) return false;
    const mtPoint middle = {0, -247};
    const uint32_t shown = ScenePixel(middle);
    scene->SetVisible(false);
    RunFrame(0);
    const uint32_t hidden = ScenePixel(middle);
    scene->SetVisible(true);
    RunFrame(0);
    return shown != hidden;
  }
};

/// The same game, installed: its content comes from packs.
class InstalledPlaythrough : public Playthrough {
 protected:
  InstalledPlaythrough() { UseInstalledContent(); }
};

std::vector<std::string> UnlockedBadges() {
  std::vector<std::string> badges;
  for (TString rest = gProfileData->GetString("achievements"); rest.HasText();) {
    const TString id = FH50::TakeToken(rest, "\n");
    if (!id.StartsWith("BNS-")) badges.push_back(id.Str());
  }
  return badges;
}

void Playthrough::PlayTheWholePark() {
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(WaitForWindow("NewPlayerMenuWindow"));
  CreatePlayer();
  for (const std::string& scene : kTrip) {
    SCOPED_TRACE(scene);
    ASSERT_NO_FATAL_FAILURE(TravelTo(scene));
    if (scene == "creek") {
      PlayScene(15);
      Wait(2000);
      EXPECT_THAT(Log(), IsCleanLog());
      ASSERT_TRUE(Restart());
      ClickOn("MainMenuContinueButton");
      ASSERT_NO_FATAL_FAILURE(TravelTo(scene));
    }
    PlayScene();
    ASSERT_TRUE(Manager().IsListComplete());
  }
  ASSERT_NO_FATAL_FAILURE(TravelTo("end"));
  EXPECT_TRUE(BadgeIsDrawn());

  const int listed = (10 + 11 + 10) * 25 + 50;
  const int extras = 2 * (5 * 100 + 7 * 1000);
  const int score = listed + extras + 6 * 5000 + 9 * 500;
  EXPECT_EQ(gProfileData->GetInt("totalScore"), score);
  for (const std::string& scene : kTrip) EXPECT_EQ(gProfileData->GetSceneMedal(scene), "gold") << scene;
  EXPECT_THAT(UnlockedBadges(), testing::UnorderedElementsAre("ecoCub", "ecoHero", "tenderfoot", "entomologist",
                                                              "hawkEye", "eagleEye", "trashBug", "puzzleRookie",
                                                              "puzzleAce", "rizuradovSprinter", "rizuradovExpert"));

  ClickOn("GUIEndScreenPauseButton");
  ASSERT_TRUE(WaitForWindow("HighScoresCloseButton"));
  EXPECT_THAT(Log(), IsCleanLog());

  // The finished game goes on at the map, and nothing has been forgotten.
  ASSERT_TRUE(Restart());
  EXPECT_EQ(gGlobalData->GetString("highName0"), kPlayerName);
  EXPECT_EQ(gGlobalData->GetInt("highScore0"), score);
  // The default table spans the park: a perfect game only just tops it, and the best of one scene does not enter it.
  EXPECT_GT(gGlobalData->GetInt("highScore1"), score * 9 / 10);
  EXPECT_GT(gGlobalData->GetInt("highScore9"), 11 * 25 + 7 * 1000 + 5 * 100 + 500);
  ClickOn("MainMenuContinueButton");
  ASSERT_TRUE(WaitForScene("map"));
  ClickEntity("NAV-prs_tracks");
  ClickOn("ScenePopupGoButton");
  ASSERT_NO_FATAL_FAILURE(TravelTo("prs_tracks"));
  EXPECT_THAT(UnlockedBadges(), testing::Contains("rizuradovGenius"));
  EXPECT_FALSE(Manager().IsListComplete()) << "a finished scene can be played again";
  EXPECT_THAT(Log(), IsCleanLog());
}

TEST_F(Playthrough, FromTheSplashToTheHighScores) { PlayTheWholePark(); }

TEST_F(InstalledPlaythrough, FromTheSplashToTheHighScores) { PlayTheWholePark(); }

TEST_F(InstalledPlaythrough, TakesALooseFileOverThePackedOne) {
  std::string strings = support::ReadFile(support::SourcePath("assets/strings.xml"));
  const std::string packed = "<Data>New Game</Data>";
  ASSERT_NE(strings.find(packed), std::string::npos);
  WriteAsset("strings.xml", strings.replace(strings.find(packed), packed.size(), "<Data>Set Out</Data>"));
  ASSERT_TRUE(LaunchAsPlayer());
  EXPECT_EQ(FindWindow<mtCTextButton>("MainMenuNewGameButton")->GetText(), "Set Out");
}

TEST_F(Playthrough, FromAPackAlone) {
  const fs::path assets = support::SourcePath("assets");
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(assets)] = support::ReadFile(entry.path());
  }
  fs::remove_all(WorkingFolder() / "assets");
  WriteAsset("park.qmp", packer::BuildPack(files).value());

  ASSERT_TRUE(LaunchAsPlayer());
  ClickOn("MainMenuNewGameButton");
  ASSERT_NO_FATAL_FAILURE(TravelTo(kTrip[0]));
  PlayScene();
  ASSERT_NO_FATAL_FAILURE(TravelTo(kTrip[1]));
  EXPECT_THAT(Log(), IsCleanLog());
}

TEST_F(Playthrough, RecordingReplaysToTheSameScore) {
  const std::string settings = support::ReadFile(support::SourcePath("assets/appSettings.txt"));
  ASSERT_TRUE(LaunchAsPlayer());
  Stop();

  WriteAsset("appSettings.txt", "input = record,\n" + settings);
  ASSERT_TRUE(LaunchAsPlayer());
  ClickOn("MainMenuNewGameButton");
  ASSERT_TRUE(WaitForScene(kTrip[0]) && SkipIntro());
  PlayScene(7);
  ClearDialogs();
  Wait(2000);
  const int score = gProfileData->GetInt("totalScore");
  ASSERT_GT(score, 0);
  CloseWindow();
  ASSERT_FALSE(RunFrames(10));
  Stop();

  const std::vector<fs::path> saved(fs::directory_iterator(UserFolder()), {});
  for (const fs::path& file : saved) {
    const std::string name = file.filename();
    if (!name.starts_with("events-")) continue;
    if (name.ends_with(".txt")) WriteAsset("recording.txt", support::ReadFile(file));
    if (name.ends_with("usr.dat")) fs::copy_file(file, UserFolder() / "eventsusr.dat");
  }
  WriteAsset("appSettings.txt", "input = recording.txt,\n" + settings);
  ASSERT_TRUE(Launch());
  EXPECT_EQ(gProfileData->GetInt("totalScore"), 0) << "the replay starts from the recording's player";
  EXPECT_TRUE(RunUntil([] { return mtCHOGCore::Instance().IsQuitRequested(); }, 3000));
  EXPECT_EQ(gProfileData->GetInt("totalScore"), score);
}

}  // namespace
