#include <gmock/gmock.h>

#include "engine/platform/app/engineevent.h"
#include "framework/core/game.h"
#include "framework/core/random.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/test/runningorder.h"
#include "framework/test/testinputmanager.h"
#include "framework/test/testmanager.h"
#include "support/gamefixture.h"

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class RunningOrder : public support::PlayTest {};

TEST_F(RunningOrder, FollowsTheChainUnlessThereAreMoreFolders) {
  WriteAsset("park/appSettings.txt", "firstScene = scenes\\intro\\intro-ACT1.txt,");
  WriteAsset("park/scenes/intro/intro.txt", "ACT1NextLev = map->forest, ACT2NextLev = jig_lake,");
  WriteAsset("park/scenes/forest/forest.lua", "ACT1NextLev = map->intro,");
  WriteAsset("park/scenes/jig_lake/jig_lake.txt", "ACT1NextLev = absent,");
  ASSERT_TRUE(StartPlay());
  EXPECT_THAT(BuildTestLevelList("park"), ElementsAre("intro", "map", "forest", "jig_lake"));

  WriteAsset("park/scenes/map/map.txt", "");
  WriteAsset("park/scenes/secret/secret.txt", "");
  EXPECT_THAT(BuildTestLevelList("park/"), ElementsAre("forest", "intro", "map", "secret", "jig_lake"));
  EXPECT_THAT(Log(), HasSubstr("Scene secret is not in the running order."));
  EXPECT_THAT(BuildTestLevelList("nowhere"), ElementsAre());
}

class AutoTest : public support::GameTest {
 protected:
  void PrependSettings(const std::string& entries) {
    WriteAsset("appSettings.txt", entries + "\n" + support::ReadFile(support::SourcePath("assets/appSettings.txt")));
  }

  void MakePlayerWithProgress() {
    ASSERT_TRUE(LaunchAsPlayer());
    gProfileData->SetInt("totalScore", 70);
    Stop();
  }

  std::string TestLog() const { return support::ReadFile(UserFolder() / "autotestlog.txt"); }
};

TEST_F(AutoTest, OnlyAKnownTestWipesThePlayersProgress) {
  MakePlayerWithProgress();
  for (const auto& [name, score] : {std::pair("mtCTestTypo", 70), std::pair("mtCTestRatings", 0)}) {
    WriteAsset("debugSettings.txt", "autoTest = " + std::string(name) + ",");
    ASSERT_TRUE(Launch());
    EXPECT_EQ(gProfileData->GetInt("totalScore"), score) << name;
    Stop();
  }
  EXPECT_EQ(TestLog(), "\r\nLoaded : mtCTestPlayLevels\r\n\r\n");
}

TEST_F(AutoTest, ReservedNameStartsATestThatThePauseMenuEnds) {
  ASSERT_TRUE(Launch() && SkipSplash());
  CreatePlayer("mtJWD");
  ASSERT_TRUE(GetRunningTest());
  EXPECT_FALSE(GetRunningTest()->quitWhenDone);
  ASSERT_TRUE(WaitForScene("trailhead") && SkipIntro());
  ClickOn("GUIOptionsButton");
  ClickOn("PauseQuitButton");
  EXPECT_FALSE(GetRunningTest());
  EXPECT_THAT(TestLog(), HasSubstr("auto loading : trailhead\r\n"));
}

TEST_F(AutoTest, PlayTestSpreadsOverTheExitsAndRemembersThem) {
  PrependSettings("firstScene = fork,");
  WriteScene("fork", "", {"NAV-left,-100,0,0", "NAV-right,100,0,0", "NAV-shut,0,0,0,acts=2"});
  WriteScene("left", "", {"NAV-fork,0,0,0"});
  WriteScene("right", "", {"NAV-fork,0,0,0"});
  WriteAsset("debugSettings.txt", "autoTest = mtCTestPlayLevels,");
  ASSERT_TRUE(Launch());
  for (const char* scene : {"fork", "left", "fork", "right", "fork", "left"}) ASSERT_TRUE(WaitForScene(scene)) << scene;
  EXPECT_EQ(gProfileData->GetString("navHistoryfork"), "NAV-left,2\nNAV-fork,2\nNAV-right,1\n");
}

TEST_F(AutoTest, PlayTestGoesOnPastMistakesOfTextsAndPictures) {
  const std::vector<std::string> trip = {"latin", "doll", "coil", "crate", "pocket", "wave", "caps"};
  const std::vector<std::vector<std::string>> objects = {
      {"HDN-alarm,-100,0,0"},
      {"HDN-doll,-100,0,0", "TUT-HDN-dlol,0,0,0,mask=1"},
      {"HDN-rope,-100,0,0", "HDN-cup,0,0,0", "HDN-jar,100,0,0", "HDN-pot,200,0,0"},
      {"PCK-bar,100,0,0,instant=1", "TSK-lid,0,-100,0,item=bar"},
      {"HDN-cup,-100,0,0", "PCK-knife,100,0,0"},
      {"ANM-wave,0,0,0", "HDN-cup,-100,0,0"},
      {"HDN-jug,-100,0,0,image=scenes/caps/Jug.PNG"},
  };
  for (size_t stop = 0; stop < trip.size(); ++stop) {
    const std::string next = stop + 1 < trip.size() ? trip[stop + 1] : "end";
    WriteScene(trip[stop], "gui=gui/hud/hud.txt, ACT1NextLev=" + next + ", music=scenes/" + trip[stop] + "/tune.ogg,",
               objects[stop]);
  }
  WriteAsset("scenes/coil/tune.ogg", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
  WriteAsset("scenes/wave/wave.xml",
             "<sequence><img name='wave.png'/><framelist><frame x='0' y='0' w='40' h='40'/>"
             "<frame x='40' y='0' w='40' h='40'/></framelist></sequence>");
  std::string rows;
  for (const auto& [label, text] : {std::pair("alarm", "R\xE9veil clock"),
                                    {"doll", "Кукла"},
                                    {"rope", "A long coil of rope with a knot at either end of it"},
                                    {"cup", "Cup"},
                                    {"knife", "Knife"},
                                    {"bar", "Bar"},
                                    {"lid", "Lid"},
                                    {"jug", "Jug"},
                                    {"jar", "Jar"},
                                    {"pot", "Pot"},
                                    {"latinIntroc1m1", "Hello"},
                                    {"latinIntroc1m3", "Where was I?"}}) {
    rows += std::string("<Row><Cell><Data>") + label + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
  }
  const std::string shipped = support::ReadFile(support::SourcePath("assets/strings.xml"));
  const size_t end = shipped.rfind("</Workbook>");
  WriteAsset("strings.xml", shipped.substr(0, end) + rows + shipped.substr(end));
  PrependSettings("firstScene = latin,");
  WriteAsset("debugSettings.txt", "autoTest = mtCTestPlayLevels,");
  ASSERT_TRUE(Launch());
  for (const std::string& scene : trip) ASSERT_TRUE(WaitForScene(scene.c_str())) << scene;
  ASSERT_TRUE(WaitForScene("end"));
  for (const char* logged :
       {"the text \"Réveil clock\" is not UTF-8", "the string doll, \"Кукла\", has letters",
        "the string rope, \"A long coil", "TSK-lid: strings.xml has no string need-bar",
        "PCK-knife: strings.xml has no string collect-knife", "frame 2, 40 by 40 at (40, 0)",
        "scenes/caps/Jug.PNG: the file is named jug.png", "the conversation latinIntro has no line 2",
        "TUT-HDN-dlol: the scene has no object HDN-dlol", "scenes/coil/tune.ogg: the file is a WAV sound"}) {
    EXPECT_THAT(Log(), HasSubstr(logged));
  }
}

/// A first scene that is not there, one whose file is empty, and the map, on which nothing has been reached: each is a
/// whole run of the self-play, so each is a case of its own.
struct FirstScene {
  const char* name;
  const char* why;
};

class AutoTestFromAFirstScene : public AutoTest, public testing::WithParamInterface<FirstScene> {};

INSTANTIATE_TEST_SUITE_P(
    , AutoTestFromAFirstScene,
    testing::Values(FirstScene{"cmap", "the scene cmap is missing or empty (scenes/cmap/cmap.txt)"},
                    FirstScene{"blank", "the scene blank is missing or empty (scenes/blank/blank.txt)"},
                    FirstScene{"map",
                               "nothing can be played on the map yet, as the player has reached none of its stops"}),
    [](const testing::TestParamInfo<FirstScene>& info) { return std::string(info.param.name); });

TEST_P(AutoTestFromAFirstScene, PlayTestGoesOnPastTheMistakesOfAnAuthor) {
  WriteScene("map", "gui=gui/mapHUD/mapHUD.txt,",
             {"NAV-camp,-100,0,0", "NAV-orchard,100,0,0", "NAV-shed,0,100,0", "NAV-barn,0,-100,0", "NAV-yard,200,0,0",
              "NAV-pond,-200,0,0", "NAV-dell,0,200,0", "NAV-diff_mist,200,200,0"});
  // Beside what can be found, a lock that nothing opens, a picture that cannot be read and parameters parted by a
  // comma; a next stop misspelt.
  WriteScene("camp", "gui=gui/hud/hud.txt,\nACT1NextLev=map->orchrad,",
             {"HDN-cup,-100,0,0", "TSK-chest,100,0,0,item=kye", "HDN-snap,0,-100,0", "HDN-mug,0,100,0,group=0,acts=1"});
  WriteAsset("scenes/camp/snap.png", "\xFF\xD8\xFF\xE0JFIF");
  // An object off the screen, one that cannot be seen, and a card whose partner is off the screen; the scene itself as
  // the next stop.
  WriteScene("orchard", "gui=gui/hud/hud.txt,\nACT1NextLev=orchard,",
             {"HDN-pear,100,0,0", "HDN-ball,0,-600,0", "HDN-wisp,-100,0,0", "PRS-elk1,200,0,0", "PRS-elk2,200,-900,0"});
  WritePicture("scenes/orchard/wisp.png", kObjectSize, kObjectSize, 0x00FFFFFF);
  // One item for two locks, and a card that nothing pairs with; the map as a stop on itself.
  WriteScene("shed", "gui=gui/hud/hud.txt,\nACT1NextLev=map->map,",
             {"HDN-rake,-100,0,0", "PCK-key,100,0,0,instant=1", "TSK-chest,0,-100,0,item=key",
              "TSK-box,0,100,0,item=key", "PRS-owl1,200,0,0"});
  // An item in a group that nothing leads to, a thing whose hit mask is empty, and half of a difference.
  WriteScene("barn", "gui=gui/hud/hud.txt,\nACT1NextLev=lane,",
             {"HDN-pail,-100,0,0", "PCK-rope,100,0,2", "TSK-gate,0,-100,0,item=rope", "HDN-mist,0,100,0",
              "DIF-kite_a,200,0,0"});
  WritePicture("scenes/barn/mist_hit.png", kObjectSize, kObjectSize, 0x00FFFFFF);
  // Nothing to find, and an exit to a scene that is not there.
  WriteScene("lane", "gui=gui/hud/hud.txt,\nACT1NextLev=mainMenu,", {"NAV-cellar,0,0,0"});
  // A sub-scene without a way out, whose lock needs an item from outside it, and a lock drawn over its own item; no
  // next stop at all.
  WriteScene("yard", "gui=gui/hud/hud.txt,",
             {"HDN-hoe,0,0,0", "SUB-loft,-100,0,0,group=3", "PCK-pin,100,0,0", "TSK-box,0,0,3,item=pin",
              "PCK-bolt,200,0,0,instant=1", "TSK-vice,200,0,0,item=bolt"});
  // A next stop that the player has reached already, which would lead them round the stops that they have, in other
  // capitals; a puzzle without pieces, and the end of the game as a stop on the map.
  WriteScene("pond", "gui=gui/hud/hud.txt,\nACT1NextLev=map->Shed,", {"HDN-reed,0,0,0"});
  WriteScene("dell", "gui=gui/hud/hud.txt,\nACT1NextLev=map->diff_mist,", {"HDN-fern,0,0,0"});
  WriteScene("diff_mist", "miniGameGUI=gui/miniGame/diff.txt,\nACT1NextLev=map->mainMenu,", {"fog,0,0,0"});
  WriteAsset("scenes/blank/blank.txt", "");
  WriteAsset("debugSettings.txt", "autoTest = mtCTestPlayLevels,");
  const std::string offersCamp = ", so the map offers camp, the first of its stops that the player has not reached";
  const auto [firstScene, why] = GetParam();
  PrependSettings(std::string("firstScene = ") + firstScene + ",");
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(RunUntil([this] { return TestLog().find("Finished mtCTestPlayLevels") != std::string::npos; }, 40000));
  EXPECT_THAT(TestLog(), ContainsRegex("auto loading : map.*completed level : camp.*completed level : orchard.*"
                                       "completed level : shed.*completed level : barn.*completed level : yard.*"
                                       "completed level : pond.*completed level : dell.*completed level : diff_mist"));
  EXPECT_THAT(Log(), HasSubstr(std::string("ERROR: appSettings.txt:1: firstScene: ") + why + offersCamp));
  for (const char* logged :
       {"ERROR: scenes/camp/camp.txt:6: object3: acts=1 follows group=0 after a comma, so it is not read",
        "ERROR: scenes/camp/camp.txt:2: ACT1NextLev: the scene orchrad is missing or empty "
        "(scenes/orchrad/orchrad.txt), so the map offers orchard",
        "ERROR: scenes/orchard/orchard.txt:2: ACT1NextLev: orchard is the scene that names it, so the map offers "
        "shed",
        "ERROR: scenes/orchard/orchard.txt:7: PRS-elk2 cannot be clicked, as it lies wholly off the screen",
        "ERROR: scenes/shed/shed.txt:2: ACT1NextLev: the map cannot be a stop on itself, so the map offers barn",
        "ERROR: scenes/shed/shed.txt:6: TSK-box is left off the find list: the player can have the item key",
        "ERROR: scenes/shed/shed.txt:7: no other card pairs with PRS-owl1",
        "ERROR: scenes/barn/barn.txt:5: TSK-gate is left off the find list as well",
        "ERROR: scenes/barn/barn.txt:6: no pixel of scenes/barn/mist_hit.png, the hit mask of HDN-mist, is opaque",
        "ERROR: scenes/barn/barn.txt:7: DIF-kite_a has no other half",
        "ERROR: scenes/lane/lane.txt:3: NAV-cellar: the scene cellar is missing or empty (scenes/cellar/cellar.txt), "
        "so the map offers yard",
        "Warning: scenes/yard/yard.txt:3: SUB-loft leads into group 3, which has no SUB- that leads out",
        "ERROR: scenes/yard/yard.txt:6: PCK-bolt lies wholly under TSK-vice, at (200, 0), so no click finds it",
        "ERROR: scenes/yard/yard.txt: ACT1NextLev: there is no such entry, so the map offers pond",
        "Warning: scenes/pond/pond.txt:2: ACT1NextLev: Shed differs from shed in case only",
        "ERROR: scenes/pond/pond.txt:2: ACT1NextLev: the player has reached shed already, so the map would offer no "
        "stop that is new, so the map offers dell",
        "ERROR: scenes/diff_mist/diff_mist.txt:1: the scene shows the HUD of a mini-game, gui/miniGame/diff.txt, but "
        "holds no piece of a puzzle",
        "ERROR: scenes/diff_mist/diff_mist.txt:2: ACT1NextLev: the map cannot offer mainMenu, which ends the game"}) {
    EXPECT_THAT(Log(), HasSubstr(logged));
  }
  EXPECT_THAT(Log(), Not(HasSubstr("blank.txt is missing or empty"))) << "named only with what named it";
  Stop();
}

TEST_F(AutoTest, PlayTestGoesOnPastWhatNoClickCanReach) {
  // Two locks that each need the item under the other, a way in under the lock that needs the item behind it, a thing
  // under a lock that nothing opens, one behind a picture, and a masking tutorial step on a lock whose item is still
  // to find.
  WriteScene(
      "pond", "gui=gui/hud/hud.txt,\nACT1NextLev=dell,",
      {"HDN-reed,0,0,0", "PCK-axe,-300,0,0", "TSK-chest,-300,0,0,item=hook", "PCK-hook,-300,-150,0",
       "TSK-crate,-300,-150,0,item=axe", "SUB-door,300,0,0,group=1", "TSK-hatch,300,0,0,item=pin", "PCK-pin,0,0,1",
       "HDN-ring,300,-150,0", "wall,300,-150,0", "HDN-coin,150,-150,0", "TSK-lock,150,-150,0,item=gem",
       "PCK-nail,-150,150,0,instant=1", "TSK-box,150,150,0,item=nail", "TUT-TSK-box,0,0,0,mask=1"});
  // A close-up that only leads to a deeper one, which holds what there is to find.
  WriteScene("dell", "gui=gui/hud/hud.txt,\nACT1NextLev=mainMenu,",
             {"HDN-fern,0,0,0", "SUB-porch,100,0,0,group=1", "SUB-drawer,0,0,1,group=2", "SUB-out,0,100,1,group=0",
              "HDN-bell,-100,0,2", "SUB-up,0,100,2,group=1"});
  PrependSettings("firstScene = pond,");
  WriteAsset("debugSettings.txt", "autoTest = mtCTestPlayLevels,");
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(RunUntil([this] { return TestLog().find("Finished mtCTestPlayLevels") != std::string::npos; }, 40000));
  EXPECT_THAT(TestLog(), ContainsRegex("completed level : pond.*completed level : dell"));
  for (const char* logged :
       {"ERROR: scenes/pond/pond.txt:4: PCK-axe lies wholly under TSK-chest",
        "ERROR: scenes/pond/pond.txt:10: PCK-pin is left off the find list: it lies in group 1, to which SUB-door "
        "leads, which lies wholly under TSK-hatch",
        "ERROR: scenes/pond/pond.txt:11: HDN-ring is left off the find list: it lies wholly behind wall",
        "ERROR: scenes/pond/pond.txt:13: HDN-coin lies wholly under TSK-lock",
        "ERROR: scenes/pond/pond.txt:17: TUT-TSK-box: with mask=1 the scene takes no other click during the step, but "
        "its target TSK-box needs the item nail, which the player does not hold yet"}) {
    EXPECT_THAT(Log(), HasSubstr(logged));
  }
  EXPECT_THAT(Log(), Not(ContainsRegex("scenes/dell/dell.txt:[0-9]")))
      << "the close-up and the one beyond play as they are";
}

TEST_F(AutoTest, PlayTestFinishesASceneOfExtrasAlone) {
  WriteScene("heath", "gui=gui/hud/hud.txt,\nACT1NextLev=mainMenu,",
             {"MASK-recycleBin,0,200,0", "BNS-item01,-100,0,0", "BNS-bird-wren,100,0,0"});
  PrependSettings("firstScene = heath,");
  WriteAsset("debugSettings.txt", "autoTest = mtCTestPlayLevels,");
  ASSERT_TRUE(Launch());
  EXPECT_TRUE(RunUntil([this] { return TestLog().find("Finished mtCTestPlayLevels") != std::string::npos; }, 40000));
  EXPECT_THAT(Log(), HasSubstr("ERROR: scenes/heath/heath.txt: the scene holds nothing to find, solve or leave by "
                               "but its extras (BNS- objects), so it is complete once they are found"));
  Stop();
}

TEST_F(AutoTest, ReplaySendsEventsAtTheirTimesAndPinsTheSeed) {
  MakePlayerWithProgress();
  PrependSettings("input = clicks.txt,");
  WriteAsset("clicks.txt", "1234 0,0,0,0,1620 1,0,400,300,1500 \n");
  ASSERT_TRUE(Launch());
  EXPECT_EQ(gProfileData->GetInt("totalScore"), 70) << "without a snapshot the player stays as they are";
  SetRandomSeed(5);
  EXPECT_EQ(GameRandomGenerator::GetState(), 1234u);

  ASSERT_TRUE(RunUntil([] { return gGame->GetRunningTime() >= 1500; }));
  FH50::TEngineEvent event;
  ASSERT_TRUE(gTestInputManager->HasDueEvent());
  gTestInputManager->NextEvent(event);
  EXPECT_EQ(std::tuple(event.type, event.x, event.y), std::tuple(FH50::EventType::kLeftDown, 400, 300));
  RunUntil([] { return mtCHOGCore::Instance().IsQuitRequested(); });
  EXPECT_NEAR(gGame->GetRunningTime(), 1620, 2 * kFrameMilliseconds);
}

}  // namespace
