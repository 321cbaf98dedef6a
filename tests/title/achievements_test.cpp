#include "title/achievements/achievements.h"

#include "framework/hiddenobject/achievementtable.h"
#include "support/colours.h"
#include "title/titlefixture.h"

namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

class Achievements : public TitleTest {
 protected:
  /// Does the deed that many times, and tells which time unlocked what.
  static std::map<std::string, int> Repeat(int times, const std::function<void()>& deed) {
    gProfileData->Reset();
    std::map<std::string, int> unlockedAt;
    for (int time = 1; time <= times; ++time) {
      deed();
      for (TString ids = Unlocked(); ids.HasText();) unlockedAt.emplace(FH50::TakeToken(ids, "\n").Str(), time);
    }
    return unlockedAt;
  }
};

TEST_F(Achievements, TheTableUnlocksOnceAndOnlyAtTheTarget) {
  ASSERT_TRUE(LaunchAsPlayer());
  std::vector<TString> told;
  mtCAchievementTable table([&told](const TString& path) { told.push_back(path); });
  table.AddEntry({"pair", "count", 2});
  table.AddEntry({"missed", "count", 1});

  table.TryUnlock("badges/pair");
  gProfileData->SetInt("count", 2);
  for (const char* path : {"badges/pair", "badges/missed", "badges/pair", "album/elk", "album/elk"}) {
    table.TryUnlock(path);
  }
  EXPECT_THAT(told, ElementsAre("badges/pair", "album/elk"));
  EXPECT_EQ(Unlocked(), "pair\nelk\n");
  for (const char* path : {"pair", "badges/pair", "elk"}) EXPECT_TRUE(table.IsUnlocked(path)) << path;
  for (const char* path : {"missed", "Pair", ""}) EXPECT_FALSE(table.IsUnlocked(path)) << path;

  WriteAsset("first.txt", "a=1, b=2,");
  WriteAsset("second.txt", "b=3,");
  for (const char* file : {"first.txt", "missing.txt", "second.txt"}) table.LoadTexts(file);
  EXPECT_EQ(table.GetText("a") + table.GetText("b") + table.GetText("c"), "13");
}

TEST_F(Achievements, EachComesAtItsCount) {
  ASSERT_TRUE(StartIn("grove"));
  EXPECT_THAT(Repeat(60, CheckTrashAchievements),
              UnorderedElementsAre(Pair("ecoCub", 1), Pair("ecoHero", 10), Pair("ecoWarrior", 50)));
  EXPECT_THAT(Repeat(110, [] { CheckLostAndFoundAchievements(Entity(kOwl)); }),
              UnorderedElementsAre(Pair(kOwl, 1), Pair("tenderfoot", 10), Pair("ornithologist", 20),
                                   Pair("blackBear", 50), Pair("naturalist", 100)));
  EXPECT_THAT(Repeat(30, [] { CheckLostAndFoundAchievements(Entity(kAnt)); }),
              UnorderedElementsAre(Pair(kAnt, 1), Pair("tenderfoot", 10), Pair("entomologist", 10)));
  EXPECT_THAT(Repeat(30, [] { CheckPuzzleAchievements(60000); }),
              UnorderedElementsAre(Pair("puzzleRookie", 1), Pair("puzzlePro", 10), Pair("puzzleGenius", 20)));

  const auto completeWithAHintInTheThirdScene = [] {
    gProfileData->SetInt("hints", Value("levelCount") == 2);
    CheckLevelAchievements(1);
  };
  EXPECT_THAT(Repeat(9, completeWithAHintInTheThirdScene),
              UnorderedElementsAre(Pair("hawkEye", 1), Pair("eagleEye", 6)));

  const auto finishAfterThreeHours = [] {
    gProfileData->SetInt("runningTime", 10800);
    CheckGameEndAchievements("end");
  };
  EXPECT_THAT(Repeat(1, finishAfterThreeHours), UnorderedElementsAre(Pair("rizuradovExpert", 1)));
}

TEST_F(Achievements, BadgesAreShownNewestFirstAndThenTheirScreenCloses) {
  WritePicture("green.png", 100, 100, kGreen);
  WritePicture("blue.png", 100, 100, kBlue);
  ASSERT_TRUE(StartIn("clearing"));
  for (const char* path : {"green", "missing", "blue"}) ShowAchievementEffect(path);
  const mtPoint centre = FindWindow(kBadges)->GetScreenPosition();

  RunFrame();
  RunFrame(1050);
  EXPECT_EQ(ScenePixel(centre + mtPoint(35, 0)), kBlue);
  EXPECT_NE(ScenePixel(centre + mtPoint(40, 0)), kBlue) << "It is at three quarters of its size";
  RunFrame(2450);
  EXPECT_NE(ScenePixel(centre), kBlue);

  RunFrame();
  RunFrame(2000);
  EXPECT_EQ(ScenePixel(centre), kGreen);
  RunFrame(1484);
  EXPECT_TRUE(FindWindow(kBadges));
  RunFrame(16);
  EXPECT_FALSE(FindWindow(kBadges));
}

TEST_F(Achievements, ABrokenBadgeLayoutNeitherLosesTheAchievementNorBlocksTheGame) {
  WriteAsset("gui/achievementEffect/achievementEffect.txt", "Panel { name=Wrong }");
  ASSERT_TRUE(StartIn("grove"));
  Find(kCan);
  EXPECT_EQ(Unlocked(), "ecoCub\n");
  EXPECT_FALSE(FindWindow("Wrong"));
  EXPECT_THAT(Log(), testing::HasSubstr("achievementEffect.txt"));
}

TEST_F(Achievements, TheAlbumPagesThroughTheFoundCreaturesAndThenTheSilhouettes) {
  const auto creature = [](int number) { return "beast" + std::to_string(100 + number); };
  const auto colour = [](int number) { return 0xFF00FF00 + number; };
  std::string map;
  for (int number = 0; number < 30; ++number) {
    map += "wildlife" + std::to_string(number) + "=" + creature(number) + ",";
    WritePicture("gui/wildlife/" + creature(number) + ".png", 20, 20, colour(number));
  }
  WriteAsset("gui/wildlife/wildlifeMap.txt", map);
  ASSERT_TRUE(StartIn("grove"));
  for (const int number : {29, 3, 17}) gProfileData->AddAchievement(creature(number));
  const auto cellOf = [&](int number) {
    const mtCWindow* name = FindWindow(creature(number) + "Txt");
    return name ? std::optional(name->GetParent()->GetPosition()) : std::nullopt;
  };

  ClickOn("HOGGUIWildButton");
  for (const char* button : {"WildlifeScreenPreviousButton", "WildlifeScreenNextButton", "WildlifeScreenNextButton"}) {
    ClickOn(button);
  }
  EXPECT_EQ(cellOf(23), mtPoint(-420, -230));
  EXPECT_EQ(cellOf(28), mtPoint(405, -230));
  EXPECT_EQ(cellOf(22), std::nullopt);

  ClickOn("WildlifeScreenPreviousButton");
  EXPECT_EQ(ScenePixel({-420, -230}), colour(29));
  EXPECT_EQ(ScenePixel({-255, -230}), colour(17));
  EXPECT_EQ(ScenePixel({-90, -230}), colour(3));
  EXPECT_EQ(cellOf(0), mtPoint(75, -230));
  EXPECT_NE(ScenePixel({75, -230}), colour(0));
  EXPECT_EQ(cellOf(22), mtPoint(405, 220));
  EXPECT_EQ(cellOf(23), std::nullopt);

  ClickOn("WildlifeScreenDoneButton");
  EXPECT_FALSE(FindWindow("WildlifeScreenWindow"));
  ClickOn("HOGGUIAchButton");
  EXPECT_TRUE(FindWindow("AchievementsScreenWindow"));
}

TEST_F(Achievements, ACreatureWithoutItsPictureEndsTheAlbumAndIsLogged) {
  WriteAsset("gui/wildlife/wildlifeMap.txt", "wildlife0=owl,wildlife1=hare,wildlife2=wren,");
  for (const char* creature : {"owl", "wren"})
    WritePicture("gui/wildlife/" + std::string(creature) + ".png", 20, 20, 0);
  ASSERT_TRUE(StartIn("grove"));
  ClickOn("HOGGUIWildButton");
  EXPECT_TRUE(FindWindow("owlTxt"));
  for (const char* name : {"hareTxt", "wrenTxt"}) EXPECT_FALSE(FindWindow(name)) << name;
  EXPECT_THAT(Log(), testing::HasSubstr("gui/wildlife/hare.png is missing"));
}

}  // namespace
