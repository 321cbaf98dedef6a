#include "framework/core/gui/widgets/revealingtextbox.h"
#include "framework/hiddenobject/menus/inplay/scenepopupmenu.h"
#include "title/titlefixture.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;

class TitleScreens : public TitleTest {
 protected:
  /// The text, or "-" when it is hidden.
  static std::string Shown(const TString& name) { return IsWindowShown(name) ? TextOf(name).Str() : "-"; }

  static std::vector<std::string> RoundValues() {
    std::vector<std::string> values;
    for (int row = 0; row < 4; ++row) values.push_back(Shown(TStringFormat::Format("roundScoreWindowItem%dVal", row)));
    return values;
  }

  static void SaveScene(const TString& scene, const TString& lines) {
    gProfileData->SetString("scenes/" + scene + "/" + scene + ".txt", lines);
  }
};

TEST_F(TitleScreens, TheRoundScoreTypesOutTheTalliesBeforeTheHudShowsTheBonus) {
  ASSERT_TRUE(StartIn("grove"));
  Find(kOwl);
  Win();
  EXPECT_THAT(RoundValues(), ElementsAre("1 of 2", "0 of 1", "500", "-"));
  EXPECT_EQ(Value("totalScore"), 1525);

  const auto* bonus = FindWindow<mtCRevealingTextBox>("roundScoreWindowItem2Val");
  ASSERT_TRUE(WaitUntil([bonus] { return bonus->IsStarted(); }));
  EXPECT_TRUE(FindWindow<mtCRevealingTextBox>("roundScoreWindowItem1Val")->IsFinished());
  EXPECT_EQ(TextOf("score"), "1025");
  Wait(750);
  EXPECT_EQ(TextOf("score"), "1525");
}

TEST_F(TitleScreens, AHintForfeitsTheBonusAndKindsThatTheSceneLacksHaveNoRow) {
  WriteScene("grove", "gui=gui/hud/hud.txt, roundScoreLayoutFile=gui/roundScore/roundScore.txt,", {"HDN-cup,0,0,0"});
  ASSERT_TRUE(StartIn("grove"));
  ClickOn("GUIHintButton");
  Win();
  EXPECT_THAT(RoundValues(), ElementsAre("-", "-", "0", "-"));
  EXPECT_EQ(Value("totalScore"), 25);
  // The one row is drawn midway between the layout's first and last lines, where the hidden rows still are.
  const auto y = [](const char* name) { return FindWindow(name)->GetPosition().y; };
  for (const char* text : {"roundScoreWindowItem2Text", "roundScoreWindowItem2Val"}) {
    EXPECT_EQ(y(text), (y("roundScoreWindowItem0Text") + y("roundScoreWindowItem3Text")) / 2) << text;
  }
}

TEST_F(TitleScreens, AMiniGameIsPaidOnceEvenWhenTheGameIsQuitOnItsRoundScore) {
  ASSERT_TRUE(StartIn("puzzle"));
  gProfileData->SetInt("totalScore", 40);
  Win("DIF-hata");
  EXPECT_THAT(RoundValues(), ElementsAre("5000", "500", "-", "5540"));
  EXPECT_FALSE(IsWindowShown("wellDonwWindowReplayButton"));
  EXPECT_EQ(FindWindow(kContinue)->GetPosition().x, 0);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(GoToScene("puzzle"));
  EXPECT_THAT(RoundValues(), ElementsAre("5000", "500", "-", "5540"));
  GoOn();
  EXPECT_EQ(Value("totalScore"), 5540);
  EXPECT_EQ(Value("miniGameCount"), 1);
  EXPECT_EQ(Unlocked(), "puzzleAce\npuzzleRookie\n");
}

TEST_F(TitleScreens, ThePopupAndTheMedalGoByTheBestCounts) {
  const struct {
    const char *lines, *trash, *lostAndFound, *medal;
    bool perfect;
  } cases[] = {
      {"", "-", "-", "bronze", false},
      {"0\n0\n0\n0\n0\n0\n0\n0\n", "-", "-", "gold", false},
      {"4\n1\n4\n0\n0\n0\n0\n0\n", "4 of 4", "-", "gold", true},
      {"4\n4\n4\n7\n0\n6\n0\n0\n", "4 of 4", "6 of 7", "silver", false},
      {"4\n0\n3\n7\n7\n7\n0\n0\n", "3 of 4", "7 of 7", "silver", false},
      {"4\nx\n3\n7", "3 of 4", "0 of 7", "bronze", false},
  };
  ASSERT_TRUE(LaunchAsPlayer());
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.lines);
    SaveScene("creek", expected.lines);
    mtCWindow* popup = LoadLayout("gui/mapHUD/scenePopup/scenePopup.txt", true, GetRootWindow());
    dynamic_cast<mtCHOGScenePopupMenu&>(*popup).Show({}, "creek");
    EXPECT_THAT(Shown("ScenePopupTrashText"), EndsWith(expected.trash));
    EXPECT_THAT(Shown("ScenePopupLostFoundText"), EndsWith(expected.lostAndFound));
    EXPECT_EQ(IsWindowShown("ScenePopupPerfectText"), expected.perfect);
    EXPECT_FALSE(IsWindowShown("ScenePopupRoundScore"));
    EXPECT_EQ(gProfileData->GetSceneMedal("creek"), expected.medal);
    gWindowManager->CloseWindow(popup);
  }
}

TEST_F(TitleScreens, TheEndScreenSumsUpEverySceneAndLeadsToTheHighScores) {
  ASSERT_TRUE(LaunchAsPlayer());
  EXPECT_FALSE(IsCollectionPerfect());
  gProfileData->SetInt("totalScore", 12345);
  SaveScene("cabin", "5\n0\n5\n7\n0\n7\n0\n0\n");
  SaveScene("creek", "4\n0\n4\n3\n0\n2\n0\n0\n");
  ASSERT_TRUE(GoToScene("end"));
  EXPECT_THAT(Shown("endScreenTotalEarnings"), EndsWith("12345"));
  EXPECT_THAT(Shown("endScreenTrashInfo"), EndsWith("9 of 9"));
  EXPECT_THAT(Shown("endScreenLostFoundInfo"), EndsWith("9 of 10"));
  EXPECT_FALSE(IsWindowShown("endScreenPerfectText"));

  ASSERT_TRUE(GoToScene("clearing"));
  SaveScene("creek", "4\n0\n4\n3\n0\n3\n0\n0\n");
  ASSERT_TRUE(GoToScene("end"));
  EXPECT_TRUE(IsWindowShown("endScreenPerfectText"));
  ASSERT_TRUE(WaitUntil([] { return !FindWindow(kBadges); }));
  ClickOn("GUIEndScreenPauseButton");
  EXPECT_TRUE(WaitForWindow("HighScoresWindow"));
}

}  // namespace
