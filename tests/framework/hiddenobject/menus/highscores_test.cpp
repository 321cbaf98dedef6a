#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/frontend/highscoresmenu.h"
#include "support/menufixture.h"

namespace {

using TStringFormat::Format;

class HighScores : public support::MenuTest {
 protected:
  static bool Submit(int playerId, int score) {
    gProfileData->SetInt(ProfileKey::kPlayerIdHash, playerId);
    gProfileData->SetInt(ProfileKey::kTotalScore, score);
    return mtCHOGHighScoresMenu::SubmitScore();
  }

  /// The scores that the screen shows, Ada's with a star.
  std::string Table() {
    mtCWindow* screen = Open(mtCHOGHighScoresMenu::kLayout);
    std::string table;
    for (int place = 0; place < 10; ++place) {
      table += TextOf(Format("HighScoresScore%d", place)).Str();
      table += TextOf(Format("HighScoresName%d", place)) == "Ada" ? "* " : " ";
    }
    gWindowManager->CloseWindow(screen);
    return table;
  }
};

TEST_F(HighScores, EachPlayerKeepsTheirBestScore) {
  Launch();
  const struct {
    int playerId, score;
    bool placed;
    const char* table;
  } kSteps[] = {
      {77, 350, false, "2500 2000 1750 1500 1250 1000 800 600 400 350 "},
      {77, -5, false, "2500 2000 1750 1500 1250 1000 800 600 400 350 "},
      {77, 351, true, "2500 2000 1750 1500 1250 1000 800 600 400 351* "},
      {77, 2000, true, "2500 2000 2000* 1750 1500 1250 1000 800 600 400 "},
      {77, 1900, true, "2500 2000 2000* 1750 1500 1250 1000 800 600 400 "},
      {77, -5, true, "2500 2000 2000* 1750 1500 1250 1000 800 600 400 "},
      {77, 3000, true, "3000* 2500 2000 1750 1500 1250 1000 800 600 400 "},
      {78, 900, true, "3000* 2500 2000 1750 1500 1250 1000 900* 800 600 "},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.score);
    EXPECT_EQ(Submit(step.playerId, step.score), step.placed);
    EXPECT_EQ(Table(), step.table);
  }
  Stop();
  Launch();
  EXPECT_EQ(Table(), std::rbegin(kSteps)->table);
}

TEST_F(HighScores, StartFromTheSettingsAndTakeTheScoreOfAFinishedGame) {
  WriteSettings("highScore0=9000, highName0=Bear,");
  LaunchInto("camp");
  gProfileData->SetInt(ProfileKey::kTotalScore, 5000);
  mtCHOGCore::Instance().GoToScene("highScoreScreen");
  RunFrame();
  EXPECT_EQ(TextOf("HighScoresName0"), "Bear");
  EXPECT_EQ(TextOf("HighScoresScore0"), "9000");
  EXPECT_EQ(TextOf("HighScoresName1"), "Ada");
  EXPECT_EQ(TextOf("HighScoresScore1"), "5000");
  EXPECT_EQ(gGlobalData->GetInt("highHash9"), 9);
}

}  // namespace
