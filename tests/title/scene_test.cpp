#include "framework/core/save/profilemanager.h"
#include "framework/entities/components/collectablecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hud/gui.h"
#include "support/recordingaudio.h"
#include "title/scene/bonusitems.h"
#include "title/titlefixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class TitleScene : public TitleTest {
 protected:
  static std::string SavedGrove() { return gProfileData->GetString("scenes/grove/grove.txt").Str(); }
};

TEST_F(TitleScene, FindsArePaidByTheirNamesWhenTheirTrailsArrive) {
  WriteScene("grove", "gui=gui/hud/hud.txt,",
             {"HDN-cup,0,0,0", "REQ-map,50,0,0", "TSK-chest,100,0,0,item=key", "PCK-key,150,0,0",
              "BNS-item0can,200,0,0", "BNS-bird-owl,250,0,0", "HOT-sign,300,0,0", "TUT-HDN-cup,0,0,0"});
  ASSERT_TRUE(StartIn("grove"));
  gProfileData->SetInt("totalScore", 7);
  int round = 0;
  const std::pair<const char*, int> rewards[] = {{"HOT-sign", 0}, {"TUT-HDN-cup", 0}, {"HDN-cup", 25},
                                                 {"REQ-map", 25}, {"TSK-chest", 50},  {kCan, 100},
                                                 {kOwl, 1000},    {"PCK-key", 25}};
  for (const auto& [name, amount] : rewards) {
    SCOPED_TRACE(name);
    Entity(name).FindComponent<mtICollectableComponent>()->Collect();
    RunFrame(1499);
    RunFrame();
    EXPECT_EQ(Value("currRndScr"), round);
    RunFrame();
    round += amount;
    EXPECT_EQ(Value("currRndScr"), round);
  }
  EXPECT_EQ(TextOf("score"), "1232");
}

TEST_F(TitleScene, ASceneLeftHalfwayKeepsItsFindsAndItsRoundWithTheRewardInFlight) {
  ASSERT_TRUE(StartIn("grove"));
  Find(kCan);
  ClickEntity(kOwl);
  ASSERT_TRUE(Restart());
  EXPECT_THAT(SavedGrove(), StartsWith("1\n1\n1\n2\n1\n1\n0\n1100\n"));

  ASSERT_TRUE(GoToScene("clearing"));
  EXPECT_EQ(Value("currRndScr"), 0);
  ASSERT_TRUE(GoToScene("grove"));
  EXPECT_EQ(Value("currRndScr"), 1100);
  EXPECT_EQ(TextOf("score"), "1100");
  EXPECT_EQ(TextOf("lostAndFoundCount"), "1 / 2");
  EXPECT_FALSE(Entity(kOwl).Sprite().IsVisible());
}

TEST_F(TitleScene, TrashSpinsIntoTheBinWhichRattles) {
  WriteAsset("appSettings.txt", "gameSceneNormW=1024, gameSceneNormH=768, sfxCollectTrash=toss, sfxRattleBin=clang,");
  ASSERT_TRUE(StartIn("grove"));
  const auto& sounds = gAudioManager.Create<support::RecordingAudio>().played;
  const mtCSpriteComponent& can = Entity(kCan).Sprite();
  const mtCSpriteComponent& bin = Entity(kBin).Sprite();

  CollectEntity(Entity(kCan), Manager().GetGUI());
  RunFrame(300);
  EXPECT_NEAR(can.GetPosition().x, 0, 20);
  EXPECT_LT(can.GetPosition().y, 100);
  EXPECT_FLOAT_EQ(can.GetRotation(), 3.75f);
  RunFrame(280);
  EXPECT_TRUE(can.IsVisible());
  EXPECT_EQ(bin.GetRotation(), 0.0f);

  RunFrame(20);
  EXPECT_FALSE(can.IsVisible());
  EXPECT_EQ(can.GetPosition(), mtPoint(-200, 100));
  EXPECT_THAT(sounds, testing::ElementsAre("toss", "clang"));
  EXPECT_NEAR(bin.GetRotation(), 0.0474f, 0.005f);
  RunFrame(64);
  EXPECT_NEAR(bin.GetRotation(), -0.0474f, 0.005f);
  RunFrame(316);
  EXPECT_EQ(bin.GetRotation(), 0.0f);
  EXPECT_EQ(Unlocked(), "ecoCub\n");
}

TEST_F(TitleScene, LitterInASceneWithoutABinIsNamedAtItsLine) {
  WriteScene("heap", "gui=gui/hud/hud.txt,", {"HDN-cup,0,-100,0", "BNS-item0can,-200,100,0"});
  ASSERT_TRUE(StartIn("grove"));
  ASSERT_TRUE(GoToScene("heap"));
  EXPECT_THAT(Log(), HasSubstr("ERROR: scenes/heap/heap.txt:3: BNS-item0can is litter, which flies into "
                               "MASK-recycleBin, but the scene has none, so it flies to the middle of the scene"));
  EXPECT_THAT(Log(), Not(HasSubstr("grove.txt:4: BNS-item0can is litter"))) << "the grove has its bin";
  // Litter of a close-up alone.
  WriteScene("den", "gui=gui/hud/hud.txt,",
             {"HDN-cup,0,-100,0", "SUB-drawer,200,100,0,group=1", "HDN-pin,0,0,1", "BNS-item0tin,100,0,1"});
  ASSERT_TRUE(GoToScene("den"));
  EXPECT_THAT(Log(), HasSubstr("ERROR: scenes/den/den.txt:5: BNS-item0tin is litter"));
}

TEST_F(TitleScene, ACreatureIsOffTheFindListAndDarkensWhereItSits) {
  ASSERT_TRUE(StartIn("grove"));
  EXPECT_FALSE(Manager().GetGUI().GetFindList().Contains(Entity(kOwl)));
  EXPECT_EQ(TextOf("lostAndFoundCount"), "0 / 2");

  CollectEntity(Entity(kOwl), Manager().GetGUI());
  RunFrame(400);
  EXPECT_NEAR(ScenePixel({-115, 15}) >> 16 & 0xFF, 0x80, 2);
  EXPECT_EQ(ScenePixel({-122, 15}), ScenePixel({-300, 15})) << "It does not swell";
  RunFrame(400);
  EXPECT_EQ(TextOf("lostAndFoundCount"), "1 / 2");
  EXPECT_EQ(Unlocked(), "BNS-bird-owl\n");
  EXPECT_FALSE(FindWindow(kBadges));
}

TEST_F(TitleScene, ACompletedSceneIsSavedReadyToPlayAgainAndKeepsItsBestCounts) {
  ASSERT_TRUE(StartIn("grove"));
  EXPECT_EQ(gProfileData->GetSceneMedal("grove"), "bronze");
  Find(kCan);
  Find(kOwl);
  Win();
  GoOn();
  EXPECT_THAT(SavedGrove(), StartsWith("1\n1\n1\n2\n1\n1\n1125\n0\n1,"));
  EXPECT_EQ(gProfileData->GetSceneMedal("grove"), "silver");

  ASSERT_TRUE(GoToScene("grove"));
  EXPECT_EQ(TextOf("lostAndFoundCount"), "0 / 2");
  EXPECT_EQ(ScenePixel({-200, 100}), kObjectColour);
  Win();
  GoOn();
  EXPECT_THAT(SavedGrove(), StartsWith("1\n0\n1\n2\n0\n1\n1150\n0\n1,"));
  EXPECT_EQ(gProfileData->GetSceneMedal("grove"), "silver");

  ASSERT_TRUE(GoToScene("grove"));
  Find(kOwl);
  Find(kAnt);
  ASSERT_TRUE(GoToScene("clearing"));
  EXPECT_EQ(gProfileData->GetSceneMedal("grove"), "gold");
}

TEST_F(TitleScene, FiguresOutOfRangeInASavedSceneAreLimitedOnceAsTheyAreRead) {
  ASSERT_TRUE(StartIn("grove"));
  Find(kCan);
  ASSERT_TRUE(GoToScene("clearing"));
  TString state = gProfileData->GetString("scenes/grove/grove.txt");
  CSceneRecord::Take(state);
  gProfileData->SetString("scenes/grove/grove.txt", "1\n7\n9\n2\n5\n1\n3000000000\n4294967271\n" + state);
  gProfileManager->SaveCurrent();
  ASSERT_TRUE(Restart());

  EXPECT_EQ(SavedGrove(), "1\n1\n1\n2\n2\n1\n3000000000\n4294967271\n" + state.Str());
  EXPECT_EQ(gProfileData->GetSceneMedal("grove"), "silver");
  ASSERT_TRUE(GoToScene("grove"));
  // The round score is an int's bits: a score that went below 0 comes back as it was.
  EXPECT_EQ(Value("currRndScr"), -25);
  const std::string log = Log();
  const std::string limited =
      "user00.dat holds scenes/grove/grove.txt with the figures 1 7 9 2 5 1 3000000000 4294967271, which is out of "
      "range; it is taken as 1 1 1 2 2 1 3000000000 4294967271";
  EXPECT_THAT(log, HasSubstr(limited));
  EXPECT_EQ(log.find(limited), log.rfind(limited)) << log;
}

TEST_F(TitleScene, AnObjectWithoutTextIsNamedInTheLogOnce) {
  strings.erase("cup");
  ASSERT_TRUE(StartIn("grove"));
  const std::string log = Log();
  const std::string missing = "scenes/grove/grove.txt: the string table has no text for cup, the label of HDN-cup";
  EXPECT_THAT(log, HasSubstr(missing));
  EXPECT_EQ(log.find(missing), log.rfind(missing)) << log;
}

TEST_F(TitleScene, EverySecondInASceneCountsOnceHoweverOftenItIsSaved) {
  ASSERT_TRUE(StartIn("grove"));
  mtCHOGGameLevel::Find()->SaveLevelState();
  const int before = Value("runningTime");
  for (int save = 0; save < 4; ++save) {
    RunFrame(2500);
    mtCHOGGameLevel::Find()->SaveLevelState();
  }
  EXPECT_EQ(Value("runningTime") - before, 10);
}

TEST_F(TitleScene, OnlyARoundOfHintedFindsIsShortSighted) {
  ASSERT_TRUE(StartIn("grove"));
  Win();
  EXPECT_EQ(Unlocked(), "hawkEye\ntrashBug\n");

  ClickOn("wellDonwWindowReplayButton");
  ASSERT_TRUE(WaitUntil([] { return !FindWindow(kBadges); }));
  ClickOn("GUIHintButton");
  Win();
  EXPECT_EQ(Unlocked(), "hawkEye\ntrashBug\ninstantReplay\nshortSighted\n");
  EXPECT_EQ(Value("noHintLevelCount"), 0);
}

TEST_F(TitleScene, TrashThatIsStillInTheAirCountsAtTheLastFind) {
  ASSERT_TRUE(StartIn("grove"));
  for (const char* item : {kCan, "HDN-cup"}) CollectEntity(Entity(item), Manager().GetGUI());
  EXPECT_EQ(Unlocked(), "ecoCub\nhawkEye\n");
}

TEST_F(TitleScene, SkippingTheLastPuzzleEndsTheGameButSolvesNothing) {
  WriteScene("puzzle", "miniGameGUI=gui/miniGame/plain.txt, ACT1NextLev=end,", {"DIF-hata,0,0,0", "DIF-hatb,99,0,0"});
  ASSERT_TRUE(StartIn("puzzle"));
  Manager().SkipMiniGame();
  ASSERT_TRUE(WaitForScene("end"));
  EXPECT_EQ(Unlocked(), "rizuradovSprinter\nrizuradovExpert\n");
  EXPECT_EQ(Value("miniGameCount"), 0);
}

TEST_F(TitleScene, APerfectCollectionEarnsItsBadgeAfterTheEndInFrontOfTheNextScene) {
  ASSERT_TRUE(StartIn("grove"));
  for (const char* item : {kCan, kOwl, kAnt}) Find(item);
  ASSERT_TRUE(GoToScene("end"));
  ASSERT_TRUE(GoToScene("clearing"));
  EXPECT_THAT(Unlocked(), Not(HasSubstr("rizuradovGenius")));

  ASSERT_TRUE(GoToScene("grove"));
  EXPECT_THAT(Unlocked(), HasSubstr("rizuradovGenius"));
  ASSERT_TRUE(FindWindow(kBadges));
  EXPECT_GT(FindWindow(kBadges)->GetLayer(), mtCHOGGameLevel::Find()->GetLayer());
}

TEST_F(TitleScene, FindsCountWhileABadgeIsOnShow) {
  ASSERT_TRUE(StartIn("grove"));
  ClickEntity(kCan);
  Wait(500);
  ASSERT_TRUE(FindWindow(kBadges));
  for (const char* creature : {kOwl, kAnt}) {
    ClickEntity(creature);
    Wait(500);
  }
  EXPECT_TRUE(FindWindow(kBadges));
  EXPECT_EQ(TextOf("lostAndFoundCount"), "2 / 2");
  EXPECT_EQ(Unlocked(), "ecoCub\nBNS-bird-owl\nBNS-insect-ant\n");
}

// The park's own scenes, clicked where a player aims: the tenth creature of the trip, the third of the creek, earns a
// badge, and the creatures after it still count.
TEST_F(TitleScene, EveryCreatureOfTheParkCountsWhenClickedHalfASecondApart) {
  ASSERT_TRUE(LaunchAsPlayer());
  for (const char* scene : {"trailhead", "creek"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(GoToScene(scene));
    ASSERT_TRUE(SkipIntro());
    std::vector<const mtCHOGEntity*> creatures;
    Manager().ForEachEntity([&creatures](mtCHOGEntity& entity) {
      if (GetEntityName(entity).StartsWith("BNS-") && !IsTrashItem(entity)) creatures.push_back(&entity);
    });
    ASSERT_EQ(creatures.size(), 7u);
    for (const mtCHOGEntity* creature : creatures) {
      ClickAt(GetEntityWorldPosition(*creature));
      Wait(500);
    }
    Wait(2000);
    EXPECT_EQ(TextOf("lostAndFoundCount"), "7 / 7");
  }
  EXPECT_THAT(Unlocked(), HasSubstr("tenderfoot"));
}

TEST_F(TitleScene, TheLuckyFindGoesAtTheFirstQuickClickOnItsButton) {
  ASSERT_TRUE(StartIn("cabin"));
  ASSERT_TRUE(SkipIntro());
  // A quick click: the press and the release in one tick, right where the pointer has just come.
  const auto click = [this](const mtPoint& point) {
    MoveTo(point);
    PressButton();
    ReleaseButton();
    RunFrame();
  };
  click(GetEntityWorldPosition(Entity("PCK-key")));
  ASSERT_NE(FindWindow("CollectInventoryWindow"), nullptr);
  click(FindWindow("CollectInventoryDoneButton")->GetScreenPosition());
  EXPECT_EQ(FindWindow("CollectInventoryWindow"), nullptr);
}

}  // namespace
