#include <array>

#include "framework/core/game.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/inplay/mapgui.h"
#include "framework/hiddenobject/menus/inplay/roundscorewindow.h"
#include "support/menufixture.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

using PauseMenu = support::MenuTest;

TEST_F(PauseMenu, HaltsTheLevelUnderTheScreensThatItOpens) {
  LaunchInto("camp");
  ClickOn("GUIOptionsButton");
  for (const auto& [open, close] : {std::pair{"PauseOptionsButton", "OptionsDoneButton"},
                                    {"PauseAdvertButton", "AdvertDoneButton"},
                                    {"PauseHelpButton", "StoryPanelDoneButton"}}) {
    ClickOn(open);
    ClickOn(close);
    EXPECT_EQ(gWindowManager->GetTopModalWindow(), FindWindow("PauseMenuWindow")) << open;
    EXPECT_TRUE(gGame->GetLevel()->IsPaused());
  }
  ClickOn("PauseContinueButton");
  EXPECT_FALSE(IsOpen("PauseMenuWindow"));
  EXPECT_FALSE(gGame->GetLevel()->IsPaused());
}

TEST_F(PauseMenu, SavesAndLeavesForTheMainMenuWithTheScoreEntered) {
  LaunchInto("camp");
  gProfileData->SetInt(ProfileKey::kTotalScore, 9999);
  gProfileData->Remove(GetSceneStateKey("camp"));
  ClickOn("GUIOptionsButton");
  ClickOn("PauseSaveButton");
  EXPECT_NE(support::ReadFile(UserFolder() / "user00.dat").find("scenes/camp/camp.txt="), std::string::npos);

  ClickOn("PauseQuitButton");
  EXPECT_FALSE(IsOpen("PauseMenuWindow"));
  EXPECT_FALSE(IsOpen("MainMenuWindow")) << "Not before the fade has ended";
  FinishFade();
  EXPECT_EQ(gGame->GetLevel(), nullptr);
  EXPECT_TRUE(IsWindowShown("MainMenuContinueButton"));
  EXPECT_EQ(Sound().music, "audio/music/mainmenumusic.ogg");
  EXPECT_EQ(gGlobalData->GetString("highName0"), "Ada");
}

class MiniGameHud : public support::MenuTest {
 protected:
  void LaunchPuzzle(const std::string& entries) {
    WriteScene("rot_dial", "miniGameGUI=gui/miniGame/jigsaw.txt, ACT1NextLev=camp," + entries,
               {"ROT-dial,-400,-300,0"});
    LaunchInto("rot_dial");
  }
};

TEST_F(MiniGameHud, ReferencePictureComesBackWhereItWasLeft) {
  constexpr const char* kPicture = "JigsawPopupBackground";
  WritePicture("whole.png", 400, 300, kObjectColour);
  strings["turnIt"] = "Turn it";
  LaunchPuzzle("helpText=turnIt, completedJigPanel=whole.png,");
  EXPECT_EQ(TextOf("GUIMinigameHelpText"), "Turn it");

  ClickOn("jigsawPopupButton");
  EXPECT_TRUE(ShowsPicture(kPicture, "whole.png"));
  const mtPoint start = FindWindow(kPicture)->GetScreenPosition();
  PressAt(start);
  HoverAt(start + mtPoint(40, 0));
  ReleaseAt(start + mtPoint(100, 0));
  const mtPoint moved = FindWindow(kPicture)->GetScreenPosition();
  EXPECT_GT(moved.x, start.x);

  for (const char* closeButton : {"jigsawPopupButton", "JigsawPopupCloseButton"}) {
    ClickOn(closeButton);
    EXPECT_FALSE(IsOpen("JigsawPopupWindow"));
    ClickOn("jigsawPopupButton");
    EXPECT_EQ(FindWindow(kPicture)->GetScreenPosition(), moved);
  }
}

TEST_F(MiniGameHud, PausesHintsAndSkips) {
  LaunchPuzzle("");
  EXPECT_FALSE(IsWindowShown("GUIMinigameHelpText"));
  ClickOn("GUIMinigameOptionsButton");
  ClickOn("PauseContinueButton");
  ClickOn("GUIHintButton");
  EXPECT_EQ(TimesPlayed("audio/sfx/hint.ogg"), 1);

  RunFrames(60, 1000);
  ClickOn("jigsawPopupButton");
  ClickOn("GUIMinigameSkipButton");
  EXPECT_TRUE(WaitForScene("camp"));
}

class MapScreen : public support::MenuTest {
 protected:
  MapScreen() {
    WriteScene("map", "gui=gui/mapHUD/mapHUD.txt, pondOverride=camp,", {"ground,0,0,0"});
    WriteScene("glade", "gui=gui/hud.txt,", {"HDN-cup,0,0,0"});
    WritePicture("gui/mapHUD/mapThumbs/pond.png", 8, 8, kObjectColour);
    strings.insert({{"pond", "The pond"}, {"pond-desc", "It is wet"}, {"glade", "The glade"}, {"glade-desc", "Green"}});
    TString popup = ShippedFile("gui/mapHUD/scenePopup/scenePopup.txt");
    WriteAsset("gui/mapHUD/scenePopup/scenePopup.txt",
               popup.Replace("CGameSpecificScenePopupMenu", "mtCHOGScenePopupMenu").Str());
    LaunchInto("map");
  }

  mtCHOGMapGUI& Offer(const TString& scene) {
    CloseWindowNamed("mapGUI");
    gProfileData->SetString(ProfileKey::kMapNewLevel, scene);
    LoadLayout("gui/mapHUD/mapHUD.txt", false, gGame->GetLevel());
    return *mtCHOGMapGUI::Find();
  }
};

TEST_F(MapScreen, OffersTheNewSceneUntilThePanelIsClosed) {
  for (const char* nothing : {"", "thereAreNoMoreNewLevels"}) {
    EXPECT_FALSE(Offer(nothing).IsInputBlocking());
    EXPECT_FALSE(IsWindowShown("GUIMapSceneInfoBg") || IsWindowShown("GUIMapContinueButton"));
  }
  ClickOn("GUIMapOptionsButton");
  ClickOn("PauseContinueButton");

  EXPECT_TRUE(Offer("glade").IsInputBlocking());
  EXPECT_EQ(TextOf("GUIMapSceneNameText"), "The glade") << "a missing thumbnail leaves the rest of the panel";
  EXPECT_EQ(TextOf("GUIMapSceneDescriptionText"), "Green");
  EXPECT_THAT(Log(), HasSubstr("ERROR: gui/mapHUD/mapThumbs/glade.png: the thumbnail of glade, which the map shows "
                               "for the next stop, is missing"));
  ClickOn("GUIMapClosePanelButton");
  EXPECT_FALSE(IsWindowShown("GUIMapSceneInfoBg"));
  EXPECT_FALSE(mtCHOGMapGUI::Find()->IsInputBlocking());

  Offer("pond");
  EXPECT_TRUE(ShowsPicture("GUIMapSceneThumbnail", "gui/mapHUD/mapThumbs/pond.png"));
  EXPECT_THAT(Log(), HasSubstr("Warning: gui/mapHUD/mapThumbs/pond.png: the thumbnail is 8 by 8 pixels, where the "
                               "map's panel has room for 240 by 180; it is scaled to fit"));
  RunFrame();
  EXPECT_EQ(ScenePixel(FindWindow("GUIMapSceneThumbnail")->GetScreenPosition() + mtPoint(110, 80)), kObjectColour)
      << "the picture fills its panel";
  EXPECT_EQ(TextOf("GUIMapSceneNameText"), "The pond");
  EXPECT_EQ(TextOf("GUIMapSceneDescriptionText"), "It is wet");
  ClickOn("GUIMapContinueButton");
  EXPECT_TRUE(WaitForScene("camp"));
}

TEST_F(MapScreen, ASavedStopThatCannotBePlayedGivesWayToTheFirstStopNotReached) {
  WriteScene("map", "gui=gui/mapHUD/mapHUD.txt, pondOverride=camp,",
             {"ground,0,0,0", "NAV-gone,-100,0,0", "NAV-map,0,0,0", "NAV-glade,100,0,0"});
  for (const auto& [saved, why] : {std::pair("map", "the map cannot be a stop on itself"),
                                   {"gone", "the scene gone is missing or empty \\(scenes/gone/gone.txt\\)"}}) {
    SCOPED_TRACE(saved);
    gProfileData->SetString(ProfileKey::kMapLevels, "");
    Offer(saved);
    EXPECT_THAT(Log(), ContainsRegex(std::string("ERROR: [^ ]+\\.dat: mapNewLevel: ") + why +
                                     ", so the map offers glade, the first of its stops that the player has not "
                                     "reached"));
    EXPECT_EQ(TextOf("GUIMapSceneNameText"), "The glade");
    EXPECT_EQ(gProfileData->GetString(ProfileKey::kMapNewLevel), "glade") << "kept";
  }
  ClickOn("GUIMapContinueButton");
  EXPECT_TRUE(WaitForScene("glade"));
}

TEST_F(MapScreen, TravelPopupStaysOnScreenBesideItsMarker) {
  mtCHOGMapGUI& map = Offer("");
  ASSERT_TRUE(map.OpenScenePopup({}, "pond"));
  const int limit = 512 - FindWindow("ScenePopupBackground")->GetWidth() / 2;
  ClickOn("ScenePopupCancelButton");

  const std::pair<mtPoint, mtPoint> kPlaces[] = {
      {{500, 200}, {limit, 50}}, {{-500, -200}, {-limit, -50}}, {{limit - 1, 0}, {limit - 1, -150}}};
  for (const auto& [marker, place] : kPlaces) {
    ASSERT_FALSE(IsOpen("ScenePopupWindow"));
    map.OpenScenePopup(marker, "pond");
    EXPECT_EQ(FindWindow("ScenePopupWindow")->GetPosition(), place);
    ClickOn("ScenePopupCancelButton");
  }

  map.OpenScenePopup({}, "pond");
  EXPECT_EQ(TextOf("ScenePopupDestintationText"), "The pond");
  ClickOn("ScenePopupGoButton");
  EXPECT_FALSE(IsOpen("ScenePopupWindow"));
  EXPECT_TRUE(WaitForScene("camp"));
}

TEST(RoundScore, AddsAllValuesIntoTheLast) {
  std::array values = {3, 0, 5, 10};
  mtCHOGRoundScoreWindow::SumIntoLast(values);
  EXPECT_EQ(values, (std::array{3, 0, 5, 18}));
  mtCHOGRoundScoreWindow::SumIntoLast({});
}

}  // namespace
