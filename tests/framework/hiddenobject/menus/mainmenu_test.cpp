#include "framework/hiddenobject/menus/frontend/mainmenu.h"

#include <sys/stat.h>

#include <algorithm>
#include <regex>

#include "framework/core/game.h"
#include "framework/core/gui/infobox.h"
#include "framework/core/gui/widgets/button.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowelement.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/platform/system/stringtable.h"
#include "support/colours.h"
#include "support/menufixture.h"

namespace {

using MainMenu = support::MenuTest;
using Splash = support::MenuTest;
using Dialogs = support::MenuTest;

constexpr const char* kMainMenu = "MainMenuWindow";

TEST_F(Splash, ShowsEachPictureForFourSecondsThenAsksForAFirstPlayer) {
  Launch({});
  for (const char* picture : {"SplashScreen1", "SplashScreen2", "SplashScreen3"}) {
    RunFrames(3, 1000);
    RunFrame(999);
    EXPECT_TRUE(IsWindowShown(picture));
    EXPECT_FALSE(IsOpen(kMainMenu));
    RunFrame(1);
    EXPECT_FALSE(IsWindowShown(picture));
  }
  RunFrame();
  ASSERT_TRUE(IsOpen(kMainMenu));
  EXPECT_TRUE(IsWindowShown("NewPlayerMenuWindow"));
  EXPECT_EQ(TextOf("MainMenuWelcomeMessage"), "");
  for (const char* button : {"MainMenuNewGameButton", "MainMenuContinueButton", "MainMenuChoosePlayerButton",
                             "MainMenuHighScoresButton", "MainMenuOptionsButton", "MainMenuQuitButton"}) {
    EXPECT_FALSE(IsWindowShown(button)) << button;
  }
}

TEST_F(Splash, AClickOrALongFramePassesOnePicture) {
  Launch();
  FinishFade();
  ClickAt({300, 200});
  EXPECT_FALSE(IsWindowShown("SplashScreen1"));
  RunFrame(9000);
  EXPECT_TRUE(IsWindowShown("SplashScreen3"));
  ClickAt({-300, 0});
  EXPECT_FALSE(IsOpen("SplashScreen3"));
  EXPECT_TRUE(IsOpen(kMainMenu));
}

TEST_F(Splash, EndsAtAGapInTheNumbers) {
  WriteAsset("gui/layouts/misc/splashSequence.txt",
             "mtCHOGSplashScreens Panel name=SplashScreen3 } Panel name=SplashScreen1 } }");
  Launch();
  RunFrame(4000);
  EXPECT_TRUE(IsOpen(kMainMenu));
}

TEST_F(Splash, AMessageDuringTheSequenceLeadsToOneMainMenu) {
  Launch();
  FinishFade();
  ShowInfoBox("Title", "Message");
  EXPECT_EQ(TextOf("InfoBoxTitle"), "Title");
  EXPECT_EQ(TextOf("InfoBoxMessage"), "Message");
  ClickOn("InfoBoxButton");
  EXPECT_FALSE(IsOpen(kInfoBoxWindowName));
  EXPECT_TRUE(IsOpen(kMainMenu));

  RunFrames(3, 4000);
  EXPECT_FALSE(IsOpen("SplashScreen1"));
  ClickOn("MainMenuNewGameButton");
  EXPECT_TRUE(WaitForScene("camp"));
}

TEST_F(MainMenu, StartsANewGameAndLaterContinuesIt) {
  WriteScene("lake", "gui=gui/hud.txt, music=lake.ogg,", {"HDN-oar,0,0,0"});
  LaunchToMainMenu();
  EXPECT_EQ(Sound().music, "audio/music/mainmenumusic.ogg");
  EXPECT_TRUE(TextOf("MainMenuWelcomeMessage").Contains("Ada"));
  EXPECT_TRUE(IsWindowShown("MainMenuQuitButton"));
  EXPECT_FALSE(IsWindowShown("MainMenuContinueButton"));
  EXPECT_FALSE(IsWindowShown("MainMenuTabletAdvertButton"));

  ClickOn("MainMenuNewGameButton");
  EXPECT_TRUE(IsWindowShown(kMainMenu)) << "It stays until the screen is dark";
  ASSERT_TRUE(WaitForScene("camp"));
  Enter("lake");
  Stop();

  LaunchToMainMenu();
  EXPECT_FALSE(IsWindowShown("MainMenuNewGameButton"));
  ClickOn("MainMenuContinueButton");
  EXPECT_TRUE(WaitForScene("lake"));
  EXPECT_FALSE(IsOpen(kMainMenu));
}

TEST_F(MainMenu, OpensEachSubMenuAndGetsItsButtonsBack) {
  LaunchToMainMenu();
  const struct {
    const char *button, *window, *closeButton;
  } kSubMenus[] = {
      {"MainMenuHighScoresButton", "HighScoresWindow", "HighScoresCloseButton"},
      {"MainMenuOptionsButton", "OptionsMenuWindow", "OptionsDoneButton"},
      {"MainMenuAdvertButton", "AdvertMenuWindow", "AdvertDoneButton"},
      {"MainMenuQuitButton", "QuitGameMenuWindow", "QuitConfirmNoButton"},
      {"MainMenuChoosePlayerButton", "ChoosePlayerMenuWindow", "ChoosePlayerOKButton"},
  };
  for (const auto& menu : kSubMenus) {
    SCOPED_TRACE(menu.window);
    ClickOn(menu.button);
    ASSERT_TRUE(IsOpen(menu.window));
    EXPECT_EQ(gWindowManager->GetTopModalWindow(), FindWindow(menu.window));
    ClickOn(menu.closeButton);
    EXPECT_EQ(gWindowManager->GetTopModalWindow(), FindWindow(kMainMenu));
  }
  EXPECT_FALSE(mtCHOGCore::Instance().IsQuitRequested());
  ClickOn("MainMenuQuitButton");
  ClickOn("QuitConfirmYesButton");
  EXPECT_TRUE(mtCHOGCore::Instance().IsQuitRequested());
  EXPECT_THAT(Log(), testing::HasSubstr("The game quits: the player quit from the menu.\r\n"));
}

TEST_F(MainMenu, ReportsADamagedFileBeforeItShowsItsButtons) {
  Launch({"Ada", "Ben"});
  Stop();
  support::WriteFile(UserFolder() / "user01.dat", "1,rubbish");

  LaunchToMainMenu({});
  EXPECT_THAT(TextOf("InfoBoxMessage").Str(), testing::HasSubstr("The saved game user01.dat, Ben's, is damaged"));
  EXPECT_FALSE(IsWindowShown("MainMenuOptionsButton"));
  ClickOn("InfoBoxButton");
  EXPECT_TRUE(IsWindowShown("MainMenuOptionsButton"));
  EXPECT_TRUE(TextOf("MainMenuWelcomeMessage").Contains("Ben")) << "the player who was playing plays on afresh";
}

TEST_F(MainMenu, OffersTheListedPlayersWhenNoneIsCurrent) {
  Launch({"Ada", "Ben"});
  // As a list that names no current player leaves it, or one whose current player's file was moved away.
  gGlobalData->Remove(GlobalKey::kLastProfile);
  gProfileManager->SaveCurrent();
  Stop();

  LaunchToMainMenu({});
  EXPECT_FALSE(IsOpen("NewPlayerMenuWindow"));
  ASSERT_TRUE(IsOpen("ChoosePlayerMenuWindow"));
  EXPECT_EQ(CaptionOf("ChoosePlayerProfile1"), "Ben");
  ClickOn("ChoosePlayerProfile1");
  ClickOn("ChoosePlayerOKButton");
  EXPECT_TRUE(TextOf("MainMenuWelcomeMessage").Contains("Ben"));
  EXPECT_TRUE(IsWindowShown("MainMenuOptionsButton"));
}

TEST_F(MainMenu, TheMessageOfDamagedFilesReadsWholeHoweverManyAndHoweverLongTheirNames) {
  // A list may give a player any name, as one edited by hand does; a name of wide letters is wider than a line.
  const std::string wide(60, 'w');
  for (const auto& [damaged, stem] :
       std::vector<std::pair<int, std::string>>{{3, "Thistledownmeadowlarkbrambleberryfernhollowmarigolds"},
                                                {10, "Thistledownmeadowlarkbrambleberry"},
                                                {2, wide},
                                                {2, std::string(60, 'W')}}) {
    SCOPED_TRACE(std::to_string(damaged) + " " + stem);
    std::vector<TString> names;
    for (int player = 0; player < damaged; ++player) {
      names.push_back(stem.size() < wide.size() ? TStringFormat::Format("Player%02d", player) + stem.c_str()
                                                : TStringFormat::Format("%s%d", stem.c_str(), player));
    }
    Launch(names);
    Stop();
    for (int player = 0; player < damaged; ++player) {
      support::WriteFile(UserFolder() / TStringFormat::Format("user%02x.dat", player).Str(), "1,rubbish");
    }

    LaunchToMainMenu({});
    const std::string message = ReadNoticePages();
    constexpr int kNamed = 4;
    for (int player = 0; player < std::min(damaged, kNamed); ++player) {
      EXPECT_THAT(message, testing::HasSubstr(names[player].Str() + "'s,"));
    }
    if (damaged > kNamed) {
      EXPECT_THAT(message, testing::HasSubstr("6 more saved games are damaged"));
    }
    ClickOn("InfoBoxButton");
    EXPECT_FALSE(IsOpen(kInfoBoxWindowName));
    EXPECT_TRUE(IsWindowShown("MainMenuOptionsButton"));
    Stop();
    std::filesystem::remove_all(UserFolder());
  }
}

TEST_F(MainMenu, TheMessageOfADamagedFileShortensANameTooLongForALineAndLabelsEveryPage) {
  for (const int letters : {400, 4000}) {
    SCOPED_TRACE(letters);
    const std::string name(letters, 'W');
    // Beside others, so that the message takes pages.
    Launch({"Ada", name, "Bea</name>\\", name + "2", "Cid"});
    Stop();
    for (const char* file : {"user01.dat", "user02.dat", "user03.dat", "user04.dat"}) {
      support::WriteFile(UserFolder() / file, "1,rubbish");
    }

    LaunchToMainMenu({});
    // Read to its end, page by page, each page within its box.
    const std::string message = std::regex_replace(ReadNoticePages(), std::regex("</?font[^>]*>"), "");
    EXPECT_THAT(message, testing::HasSubstr("W\u2026's,"));
    EXPECT_THAT(message, testing::HasSubstr("W\u2026 starts afresh"));
    EXPECT_THAT(message, testing::Not(testing::HasSubstr(std::string(100, 'W'))));
    // A name that holds what marks a name in a message is shown as it stands.
    EXPECT_THAT(message, testing::HasSubstr("Bea\\</name>\\\\'s,"));
    EXPECT_THAT(message, testing::HasSubstr("and Bea\\</name>\\\\ starts afresh"));
    ClickOn("InfoBoxButton");
    EXPECT_FALSE(IsOpen(kInfoBoxWindowName));
    Stop();
    std::filesystem::remove_all(UserFolder());
  }
}

TEST_F(MainMenu, TheMessageOfAFileThatCannotBeReadShortensANameTooLongForALine) {
  const std::string name(400, 'W');
  Launch({"Ada", name});
  Stop();
  std::filesystem::remove(UserFolder() / "user01.dat");
  ASSERT_EQ(mkfifo((UserFolder() / "user01.dat").c_str(), S_IRUSR | S_IWUSR), 0);

  LaunchToMainMenu({});
  RunFrame();
  const std::string message = std::regex_replace(ReadNoticePages(), std::regex("</?font[^>]*>"), "");
  EXPECT_THAT(message, testing::HasSubstr("user01.dat, W"));
  EXPECT_THAT(message, testing::HasSubstr("W\u2026's progress is not kept"));
  EXPECT_THAT(message, testing::Not(testing::HasSubstr(std::string(100, 'W'))));
}

TEST_F(MainMenu, AdvertButtonsOpenTheAddressOfTheirLine) {
  WriteAsset("gui/advertMenu/adverts.txt", "https://a.example/\r\nhttps://b.example/\r\n\r\nhttps://d.example/;x");
  WriteAsset("gui/advertMenu/advertMenu.txt",
             "styleDefine=ad { imageUp=gui/button.png imageOver=gui/button.png } mtCHOGAdvertMenu "
             "Button styleUse=ad name=AdvertPlayButton2 } Button styleUse=ad name=AdvertPlayButton3 xPos=50 } "
             "Button styleUse=ad name=AdvertPlayButton4 xPos=100 } }");
  WriteSettings("tabletAdvertAddress2=https://tablet.example/,");
  LaunchToMainMenu();
  FindWindow("MainMenuTabletAdvertButton")->SetVisible(true);
  for (const char* button : {"MainMenuTabletAdvertButton", "MainMenuAdvertButton", "AdvertPlayButton2",
                             "AdvertPlayButton3", "AdvertPlayButton4"}) {
    ClickOn(button);
  }
  std::vector<std::string> opened;
  for (const auto& command : launcher.started) opened.push_back(command.back());
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://tablet.example/", "https://b.example/", "https://d.example/;x"}));
  EXPECT_FALSE(FindWindow("InfoBoxWindow"));

  launcher.missing = true;
  ClickOn("AdvertPlayButton2");
  EXPECT_TRUE(IsWindowShown("InfoBoxWindow"));
  EXPECT_THAT(TextOf("InfoBoxMessage").Str(), testing::HasSubstr("https://b.example/"));
}

TEST_F(Dialogs, EveryShippedLayoutOfTheFrameworkBuildsItsScreen) {
  LaunchInto("camp");
  EXPECT_EQ(gScreenFactory->CountTypes(), 29u);
  EXPECT_EQ(gScreenFactory->Create(ClassNameHash("mtCHOGRoundScoreWindow")), nullptr);

  const std::pair<const char*, const char*> kLayouts[] = {
      {"achievements/achievements", "mtCAchievementsScreen"},
      {"advertMenu/advertMenu", "mtCHOGAdvertMenu"},
      {"choosePlayerMenu/choosePlayerMenu", "mtCHOGChoosePlayerMenu"},
      {"collectInventory/collectInventory", "mtCHOGCollectInventoryScreen"},
      {"confirmMenu/confirmMenu", "mtCHOGConfirmMenu"},
      {"conversation/conversation", "mtCHOGConversationPanel"},
      {"creditsScreen/creditsScreen", "mtCHOGCreditsMenu"},
      {"helpScreen/helpScreen", "mtCHOGStoryPanel"},
      {"highScores/highScores", "mtCHOGHighScoresMenu"},
      {"infoBox/infoBox", "mtCHOGInfoBoxMenu"},
      {"jigsawPanels/jigsawPopup", "mtCJigsawPopupWindow"},
      {"layouts/menus/languageMenu", "mtCHOGLanguageMenu"},
      {"layouts/misc/moviePanel", "mtCHOGMoviePanel"},
      {"mainMenu/mainMenu", "mtCHOGMainMenu"},
      {"mapHUD/mapHUD", "mtCHOGMapGUI"},
      {"miniGame/jigsaw", "mtCHOGMiniGameGUI"},
      {"newPlayerMenu/newPlayerMenu", "mtCHOGNewPlayerMenu"},
      {"optionsMenu/optionsMenu", "mtCHOGOptionsMenu"},
      {"pauseMenu/pauseMenu", "mtCHOGPauseMenu"},
      {"quitGameMenu/quitGameMenu", "mtCHOGQuitMenu"},
      {"screenCrack/screenCrack", "mtCHOGScreenCrack"},
      {"shopMenu/itemPopup", "mtCHOGShopItemPopup"},
      {"shopMenu/shopMenu", "mtCHOGInGameShop"},
      {"tutorialDialogue/tutorialDialogue", "mtCHOGTutorialDialogue"},
  };
  for (const auto& [layout, type] : kLayouts) {
    SCOPED_TRACE(layout);
    auto* screen = dynamic_cast<mtIHOGMenu*>(Open(TStringFormat::Format("gui/%s.txt", layout)));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMenuTypeId(), ClassNameHash(type));
    const size_t controls = screen->GetChildren().size();
    screen->BindControls();
    EXPECT_EQ(screen->GetChildren().size(), controls);
    gWindowManager->CloseWindow(screen);

    // A layout may lack any control.
    mtCWindow* bare = LoadLayoutText(std::string(type) + " }");
    bare->Update(16);
    bare->OnPointerMove({});
    gWindowManager->CloseWindow(bare);
  }
  EXPECT_EQ(Log().find("ERROR: Layout"), std::string::npos) << Log();
}

TEST_F(Dialogs, QuitQuestionHaltsTheLevelAndGoesWithAFade) {
  LaunchInto("camp");
  gGame->OpenQuitMenu();
  EXPECT_TRUE(gGame->GetLevel()->IsPaused());
  ClickOn("QuitConfirmNoButton");
  EXPECT_FALSE(gGame->GetLevel()->IsPaused());

  gGame->OpenQuitMenu();
  FadeScreenOut();
  FinishFade();
  EXPECT_FALSE(IsOpen("QuitGameMenuWindow"));
  EXPECT_FALSE(gGame->GetLevel()->IsPaused());
}

TEST_F(Dialogs, AMessageOverALevelBringsNoMainMenu) {
  LaunchInto("camp");
  ShowInfoBox({}, "Message");
  ClickOn("InfoBoxButton");
  EXPECT_FALSE(IsOpen(kInfoBoxWindowName));
  EXPECT_FALSE(IsOpen(kMainMenu));
}

TEST_F(Dialogs, LanguageMenuHandsItsChoiceToTheStringTable) {
  struct Table : mtIStringTable {
    bool SetLanguage(int language, int mode) override {
      choices.emplace_back(language, mode);
      return true;
    }
    std::vector<std::pair<int, int>> choices;
  };
  LaunchToMainMenu();
  ClickOn("MainMenuOptionsButton");
  const Table& table = gStringTable.Create<Table>();
  FindWindow<mtCButton>("OptionsLanguageButton")->Click();
  EXPECT_FALSE(IsOpen(kMainMenu));
  ClickOn("LangFrButton");
  EXPECT_FALSE(IsOpen("LanguageMenuWindow"));
  Open("gui/layouts/menus/languageMenu.txt");
  ClickOn("LangEngButton");
  EXPECT_EQ(table.choices, (std::vector<std::pair<int, int>>{{1, 2}, {0, 2}}));
}

TEST_F(Dialogs, CreditsTurnBracketedLinesIntoYellowHeadings) {
  const struct {
    int number;
    const char *written, *shown;
    bool heading;
  } kLines[] = {
      {0, "[HHH]", "HHH", true}, {1, "HHH", "HHH", false},       {2, "[H] a] b", "H] a b", true},
      {3, "[HHH", "HHH", true},  {4, "H [HH]", "H [HH]", false}, {6, "[HHH]", "[HHH]", false},
  };
  for (const auto& line : kLines) strings["line" + std::to_string(line.number)] = line.written;
  LaunchInto("camp");
  const auto box = [](int number, const char* label) {
    return TStringFormat::Format(" TextBox name=CreditsText%d text=%s lineSize=60 width=400 height=60 }", number, label)
        .Str();
  };
  for (const auto& line : kLines) {
    SCOPED_TRACE(line.written);
    std::string layout = "mtCHOGCreditsMenu";
    for (int number = 0; number < std::min(line.number, 5); ++number) layout += box(number, "\"\"");
    mtCWindow* screen =
        LoadLayoutText(layout + box(line.number, ("line" + std::to_string(line.number)).c_str()) + " }");
    RunFrame();
    EXPECT_EQ(TextOf("CreditsText" + std::to_string(line.number)), line.shown);
    EXPECT_EQ(std::ranges::count(ReadPixels(), kYellow) > 0, line.heading);
    gWindowManager->CloseWindow(screen);
  }
}

}  // namespace
