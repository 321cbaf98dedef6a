#include <gmock/gmock.h>

#include "framework/core/game.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/hogcore.h"
#include "support/playfixture.h"
#include "support/theoramovie.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using State = mtCLevelCompleteSequence::State;

constexpr int kFlightMs = 2100;
constexpr mtPoint kNowhere{-400, -300};

class Scene : public support::PlayTest {
 protected:
  Scene() {
    strings = {{"need-key", "It is locked."}, {"collect-key", "A key."}, {"cup1", "Cup"}, {"cup2", "Cup"}};
    WritePicture("inventoryIcons/key.png", 32, 32, 0xFF00FF00);
    WriteScene("next", "", {"sky,0,0,0"});
    WriteScene(
        "cabin", "gui=gui/hud.txt, ACT1NextLev=next,",
        {"wall,0,0,0", "HDN-cup1,-200,0,0", "HDN-cup2,-100,0,0", "PCK-key2,100,0,0", "TSK-chest,200,0,0,item=key",
         "SUB-shelf,300,0,0,group=1", "NAV-next,400,0,0,dir=2", "HDN-jar,0,-100,1", "SUB-back,0,100,1,group=0"});
  }

  static std::vector<TString> FindList() {
    std::vector<TString> texts;
    for (const auto& child : FindWindow("FindListPanel")->GetChildren()) {
      texts.push_back(static_cast<mtCTextBox&>(*child).GetText());
    }
    return texts;
  }

  static bool IsCollected(const TString& name) {
    return Entity(name).FindComponent<mtICollectableComponent>()->IsCollected();
  }
  static CursorKind Cursor() { return FindCursorManager()->GetCursor().GetKind(); }
  static mtPoint InventorySlot() { return FindWindow("InventoryPanel")->GetScreenPosition(); }

  void PickUpKey() {
    ClickEntity("PCK-key2");
    EXPECT_EQ(TextOf("CollectInventoryTxt"), "A key.");
    ClickOn("CollectInventoryDoneButton");
  }

  void Restart(const TString& scene) {
    Stop();
    ASSERT_TRUE(StartPlay());
    Enter(scene);
    Wait(100);
  }
};

TEST_F(Scene, IsPlayedToItsEnd) {
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  EXPECT_THAT(FindList(), ElementsAre("Cup (2)", "key2", "chest", "jar"));

  ClickEntity("HDN-cup1");
  EXPECT_EQ(FindList()[0], "Cup (2)") << "the entry is struck when the object arrives";
  Wait(kFlightMs);
  EXPECT_EQ(FindList()[0], "Cup");
  EXPECT_NE(ScenePixel({-200, 0}), kObjectColour);
  ClickEntity("HDN-cup2");

  ClickEntity("TSK-chest");
  EXPECT_EQ(TextOf("hintDialogueText"), "It is locked.");
  PickUpKey();
  Drag(InventorySlot(), kNowhere);
  EXPECT_FALSE(IsCollected("TSK-chest"));
  Drag(InventorySlot(), {200, 0});
  EXPECT_TRUE(IsCollected("TSK-chest"));
  EXPECT_FALSE(Manager().GetInventory().HasItem("key"));
  Wait(kFlightMs);
  EXPECT_FALSE(Manager().IsListComplete()) << "the sub-scene is unfinished";

  ClickEntity("SUB-shelf");
  EXPECT_EQ(ScenePixel({0, -100}), kObjectColour);
  EXPECT_NE(ScenePixel({0, 0}), kObjectColour) << "only the current group is drawn";
  ClickEntity("SUB-back");
  ClickEntity("SUB-shelf");
  ClickEntity("HDN-jar");
  EXPECT_TRUE(WaitForScene("next"));
  Wait(1000);
  EXPECT_FALSE(Manager().IsListComplete()) << "a scene with nothing to find never completes";
}

TEST_F(Scene, LeftHalfwayComesBackAsItWas) {
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  ClickEntity("HDN-cup1");
  PickUpKey();
  ClickEntity("SUB-shelf");
  ClickAt(InventorySlot());
  EXPECT_EQ(Manager().GetInventory().GetHeldItem(), "key");

  Restart("cabin");
  EXPECT_EQ(Manager().GetCurrentGroup()->GetId(), 1);
  ClickEntity("SUB-back");
  EXPECT_EQ(FindList()[0], "Cup");
  EXPECT_FALSE(IsEntityShown("HDN-cup1"));
  EXPECT_EQ(ScenePixel({-100, 0}), kObjectColour);
  ClickAt(InventorySlot());
  ClickEntity("TSK-chest");
  EXPECT_TRUE(IsCollected("TSK-chest"));
}

TEST_F(Scene, AnItemOfNoUseGoesBackAndTheClickStillCounts) {
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  PickUpKey();
  Drag(InventorySlot(), FindWindow("GUIHintButton")->GetScreenPosition());
  EXPECT_EQ(gProfileData->GetInt("hints"), 0) << "letting go over a button does not press it";
  EXPECT_FALSE(Manager().GetInventory().IsHolding());

  ClickAt(InventorySlot());
  ClickEntity("HDN-cup1");
  EXPECT_TRUE(IsCollected("HDN-cup1"));
  EXPECT_FALSE(Manager().GetInventory().IsHolding());
  EXPECT_TRUE(Manager().GetInventory().HasItem("key"));
}

TEST_F(Scene, SavingWritesTheLockTogetherWithItsUsedUpItem) {
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  PickUpKey();
  Drag(InventorySlot(), {200, 0});
  ClickOn("GUIOptionsButton");
  ClickOn("PauseSaveButton");
  const auto file = UserFolder() / "user00.dat";
  const std::string atTheKill = support::ReadFile(file);

  Stop();
  support::WriteFile(file, atTheKill);
  ASSERT_TRUE(StartPlay());
  Enter(gProfileData->GetCurrentLocation());
  EXPECT_TRUE(IsCollected("TSK-chest"));
  EXPECT_FALSE(Manager().GetInventory().HasItem("key"));
}

TEST_F(Scene, HintsPointAtWhatCanBeDoneAndRecharge) {
  WriteScene("shed", "gui=gui/hud.txt,", {"PCK-key2,100,0,0", "TSK-chest,200,0,0,item=key", "HDN-late,0,0,0,acts=2-3"});
  ASSERT_TRUE(StartPlay());
  Enter("shed");
  const mtCHintLocater& hints = mtCHintLocater::Instance();
  EXPECT_FALSE(IsEntityShown("HDN-late"));
  ClickOn("GUIHintButton");
  EXPECT_EQ(hints.GetTarget(), &Entity("PCK-key2"));

  PickUpKey();
  Wait(9000);
  ClickOn("GUIHintButton");
  EXPECT_EQ(gProfileData->GetInt("hints"), 1);
  Wait(1000);
  ClickOn("GUIHintButton");
  EXPECT_EQ(hints.GetTarget(), &Entity("TSK-chest"));
  EXPECT_EQ(gProfileData->GetInt("hints"), 2);
  Enter("next");
  EXPECT_EQ(hints.GetTarget(), nullptr);
}

TEST_F(Scene, CursorShowsWhatLiesUnderItButGivesNothingAway) {
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  const std::pair<const char*, CursorKind> cases[] = {{"TSK-chest", CursorKind::kInvestigate},
                                                      {"HDN-cup1", CursorKind::kDefault},
                                                      {"SUB-shelf", CursorKind::kInto},
                                                      {"wall", CursorKind::kDefault},
                                                      {"NAV-next", CursorKind::kEast}};
  for (const auto& [name, kind] : cases) {
    HoverAt(GetEntityPosition(Entity(name)));
    EXPECT_EQ(Cursor(), kind) << name;
  }
  ClickEntity("NAV-next");
  EXPECT_TRUE(WaitForScene("next"));
}

TEST_F(Scene, WildClickingCracksTheScreenForAWhile) {
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  for (int click = 0; click < 10; ++click) {
    ClickAt(kNowhere);
    Wait(700);
  }
  EXPECT_FALSE(FindWindow("ScreenCrackWindow")) << "slow misses are forgiven";

  for (int click = 0; click < 8; ++click) ClickAt(kNowhere);
  ASSERT_TRUE(FindWindow("ScreenCrackWindow"));
  EXPECT_EQ(Cursor(), CursorKind::kCrazy);
  ClickEntity("HDN-cup1");
  EXPECT_FALSE(IsCollected("HDN-cup1"));
  Wait(3000);
  EXPECT_EQ(Cursor(), CursorKind::kDefault);
  ClickEntity("HDN-cup1");
  EXPECT_TRUE(IsCollected("HDN-cup1"));
}

TEST_F(Scene, ATutorialStepWhoseTargetIsNowhereIsNamedAndLeftOut) {
  strings.insert({{"tut-HDN-pne", "Take the pen"}, {"tut-HDN-pen", "Take the pen"}});
  WriteScene("school", "gui=gui/hud.txt,",
             {"HDN-pen,-100,0,0", "HDN-cup,100,0,0", "TUT-HDN-pne,0,0,0,mask=1", "TUT-HDN-pen,0,0,0"});
  ASSERT_TRUE(StartPlay());
  Enter("school");
  Wait(100);
  EXPECT_EQ(TextOf("TutorialDialogueTextBox"), "Take the pen");
  EXPECT_THAT(Log(), HasSubstr("ERROR: scenes/school/school.txt:4: TUT-HDN-pne: the scene has no object HDN-pne, and "
                               "no window of that name is open, so the step is left out"));
  ClickEntity("HDN-cup");
  EXPECT_TRUE(IsCollected("HDN-cup")) << "the step that masked the scene is not shown";
}

TEST_F(Scene, StoryRunsMovieThenConversationThenTutorialOnce) {
  strings.insert({{"gateIntroc2m1", "Welcome."},
                  {"gateOutroc1m1", "Bye."},
                  {"signc1m1", "A sign."},
                  {"tut-HDN-hat", "Find the hat."},
                  {"tut-GUIHintButton", "Try a hint."}});
  WriteAsset("intro.ogv", support::EncodeMovie({.frameCount = 100}));
  WriteScene("gate", "gui=gui/hud.txt, introMovie=intro.ogv, ACT1NextLev=next,",
             {"HDN-hat,0,0,0", "HDN-rope,100,0,0", "HOT-sign,200,0,0", "TUT-HDN-hat,0,0,0,mask=1",
              "TUT-GUIHintButton,0,200,0"});
  ASSERT_TRUE(StartPlay());
  Enter("gate");
  EXPECT_FALSE(FindWindow("ConversationPanel"));
  ClickOn("MoviePanelSkipMovieButton");
  Wait(100);
  EXPECT_EQ(TextOf("ConvTxt"), "Welcome.");
  EXPECT_FALSE(FindWindow("TutorialDialogueWindow"));
  ClickOn("ConversatoinPanleDoneButton");
  Wait(100);
  EXPECT_EQ(TextOf("TutorialDialogueTextBox"), "Find the hat.");
  ClickEntity("HDN-rope");
  EXPECT_FALSE(IsCollected("HDN-rope")) << "the step masks the scene";
  ClickEntity("HDN-hat");

  Restart("gate");
  EXPECT_FALSE(IsOtherModalOpen()) << "a restored scene has no intro";
  EXPECT_EQ(TextOf("TutorialDialogueTextBox"), "Try a hint.");
  ClickOn("GUIHintButton");
  EXPECT_FALSE(FindWindow("TutorialDialogueWindow"));
  for (int click = 0; click < 2; ++click) {
    ClickEntity("HOT-sign");
    EXPECT_EQ(TextOf("ConvTxt"), "A sign.");
    ClickOn("ConversatoinPanleDoneButton");
  }
  ClickEntity("HDN-rope");
  Wait(kFlightMs + 500);
  EXPECT_EQ(TextOf("ConvTxt"), "Bye.");

  Restart("gate");
  EXPECT_EQ(Manager().GetLevelCompleteSequence().GetState(), State::kOutro);
  ClickOn("ConversatoinPanleDoneButton");
  EXPECT_TRUE(WaitForScene("next"));
}

TEST_F(Scene, MapOffersEachNewSceneOnce) {
  WritePicture("gui/mapHUD/mapStars/gold.png", 40, 40, 0xFFFFFF00);
  WriteScene("map", "gui=gui/map.txt,", {"NAV-ford,-100,0,0", "NAV-cabin,0,0,0", "NAV-next,100,0,0"});
  WriteScene("ford", "gui=gui/hud.txt, ACT1NextLev=map->cabin,", {"HDN-oar,0,0,0"});
  ASSERT_TRUE(StartPlay());
  Enter("ford");
  ClickEntity("HDN-oar");
  ASSERT_TRUE(RunUntil([] { return Manager().IsLeaving(); }));

  // Quitting during the fade loses nothing.
  Stop();
  ASSERT_TRUE(StartPlay());
  ASSERT_EQ(gProfileData->GetCurrentLocation(), "map");
  Enter("map");
  EXPECT_EQ(ScenePixel({-100, 0}), 0xFFFFFF00) << "a medal";
  EXPECT_EQ(ScenePixel({0, 0}), kObjectColour) << "the scene on offer";
  EXPECT_FALSE(IsEntityShown("NAV-next"));
  ClickOn("GUIMapClosePanelButton");
  ClickEntity("NAV-cabin");
  ClickOn("ScenePopupGoButton");
  EXPECT_TRUE(WaitForScene("cabin"));
}

TEST_F(Scene, ToolsAndCollectAnimationsAreParametersOfAnObject) {
  WriteScene("forge", "miniGameGUI=gui/miniGame.txt,",
             {"PCK-saw,-100,0,0,instant=1", "TSK-log,0,0,0,item=saw collectAnimation=1", "HDN-nail,100,0,0",
              "ANM-fire,200,0,0", "-HDN-ghost,300,0,0"});
  WriteAnimation("scenes/forge/log", 60, {0xFF0000FF, 0xFF0000FF}, 200, false);
  WriteAnimation("scenes/forge/fire", 60, {0xFF00FFFF}, 200, true);
  ASSERT_TRUE(StartPlay());
  Enter("forge");
  EXPECT_EQ(ScenePixel({225, 0}), 0xFF00FFFF);
  EXPECT_NE(ScenePixel({25, 0}), 0xFF0000FF);
  EXPECT_NE(ScenePixel({300, 0}), kObjectColour);

  ClickEntity("PCK-saw");
  HoverAt(kNowhere);
  EXPECT_EQ(ScenePixel(kNowhere), kObjectColour) << "the tool follows the pointer";
  ClickEntity("TSK-log");
  EXPECT_TRUE(IsCollected("TSK-log"));
  EXPECT_EQ(ScenePixel({25, 0}), 0xFF0000FF);
  Wait(600);
  EXPECT_NE(ScenePixel({25, 0}), 0xFF0000FF);
  ClickEntity("HDN-nail");
  EXPECT_TRUE(Manager().IsListComplete());
}

TEST_F(Scene, BadContentIsLoggedAndPassedOver) {
  WriteAsset("scenes/bad/bad.txt", "object0=\"HDN-lost,1,2,0\",\nobject1=nonsense,\nobject2=\"ANM-x,0,0,0\",\n");
  ASSERT_TRUE(StartPlay());
  Enter("bad");
  EXPECT_THAT(Log(), HasSubstr("scenes/bad/bad.txt:1: the picture scenes/bad/lost.png of HDN-lost is missing"));
  EXPECT_THAT(Log(), HasSubstr("scenes/bad/bad.txt:2: object1 is not"));
  EXPECT_THAT(Log(), HasSubstr("scenes/bad/bad.txt:3: the animation of ANM-x is missing"));

  mtCHOGCore::Instance().GoToScene("absent");
  Wait(1000);
  EXPECT_THAT(Log(), HasSubstr("scenes/absent/absent.txt is missing"));
  EXPECT_EQ(gGame->GetLevel(), nullptr);
  EXPECT_NE(gProfileData->GetCurrentLocation(), "absent");
}

TEST_F(Scene, AnObjectWithoutTextIsLoggedAndPlaysLikeAnyOther) {
  WriteScene("shed", "gui=gui/hud.txt, ACT1NextLev=next,", {"HDN-cup1,-100,0,0", "HDN-lamp,100,0,0"});
  strings.erase("lamp");
  ASSERT_TRUE(StartPlay());
  Enter("shed");
  EXPECT_THAT(FindList(), ElementsAre("Cup", "#####"));
  EXPECT_THAT(Log(), HasSubstr("scenes/shed/shed.txt: the string table has no text for lamp, the label of HDN-lamp"));

  ClickEntity("HDN-cup1");
  ClickOn("GUIHintButton");
  EXPECT_EQ(mtCHintLocater::Instance().GetTarget(), &Entity("HDN-lamp"));
  ClickEntity("HDN-lamp");
  Wait(kFlightMs);
  EXPECT_TRUE(Manager().IsListComplete());
}

TEST_F(Scene, AnItemWhosePictureIsLostCanStillBeUsed) {
  WriteAsset("inventoryIcons/key.png", "");
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  PickUpKey();
  Drag(InventorySlot(), {200, 0});
  EXPECT_TRUE(IsCollected("TSK-chest"));
  EXPECT_THAT(Log(), HasSubstr("inventoryIcons/key.png cannot be read"));
}

TEST_F(Scene, DamagedStateStartsTheSceneAnew) {
  ASSERT_TRUE(StartPlay());
  Enter("cabin");
  ClickEntity("HDN-cup1");
  Enter("next");
  const TString key = GetSceneStateKey("cabin");
  const TString sound = gProfileData->GetString(key);
  for (const TString& damaged : {TString("junk"), sound.Substring(0, sound.Length() / 2), sound + "7\n*ENT*\n",
                                 TString("1,0,0,0,99\n\n"), TString("1,0,0,0,0\n\n*ENT*\n")}) {
    SCOPED_TRACE(damaged.Substring(0, 30));
    gProfileData->SetString(key, damaged);
    Enter("cabin");
    EXPECT_THAT(FindList(), ElementsAre("Cup (2)", "key2", "chest", "jar"));
    Enter("next");
  }
}

TEST_F(Scene, AnObjectsPictureMayBeCutFromAPage) {
  WritePicture("page.png", 64, 64, 0xFF00FF00);
  WriteAsset("page.txt", "page.png\nscenes/paged/owl.png,8,8,30,20\n");
  WriteAsset("scenes/paged/paged.txt", "texturePage0=page.txt,\nobject0=\"HDN-owl,0,0,0\",\n");
  ASSERT_TRUE(StartPlay());
  Enter("paged");
  EXPECT_EQ(ScenePixel({12, 0}), 0xFF00FF00);
  EXPECT_NE(ScenePixel({0, 12}), 0xFF00FF00);
}

}  // namespace
