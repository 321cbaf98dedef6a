#include "framework/hiddenobject/menus/frontend/mainmenu.h"

#include "framework/core/game.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/frontend/advertmenu.h"
#include "framework/hiddenobject/menus/frontend/chooseplayermenu.h"
#include "framework/hiddenobject/menus/frontend/highscoresmenu.h"
#include "framework/hiddenobject/menus/frontend/newplayermenu.h"
#include "framework/hiddenobject/menus/frontend/optionsmenu.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/publisher.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr const char* kMusic = "audio/music/mainmenumusic.ogg";

constexpr const char* kWelcomeMessage = "MainMenuWelcomeMessage";
constexpr const char* kNewGameButton = "MainMenuNewGameButton";
constexpr const char* kContinueButton = "MainMenuContinueButton";
constexpr const char* kChoosePlayerButton = "MainMenuChoosePlayerButton";
constexpr const char* kHighScoresButton = "MainMenuHighScoresButton";
constexpr const char* kOptionsButton = "MainMenuOptionsButton";
constexpr const char* kQuitButton = "MainMenuQuitButton";
constexpr const char* kTabletAdvertButton = "MainMenuTabletAdvertButton";

void fncNewGame() {
  CloseWindowNamed(mtCHOGMainMenu::kWindowName, /*waitForFade=*/true);
  mtCHOGCore::Instance().StartFirstScene();
}

void fncContinueGame() {
  CloseWindowNamed(mtCHOGMainMenu::kWindowName, /*waitForFade=*/true);
  mtCHOGCore::Instance().GoToScene(gProfileData->GetCurrentLocation());
}

void fncQuit() { gGame->OpenQuitMenu(); }

void fncTabletAdvertAction() {
  const TString setting = TStringFormat::Format("tabletAdvertAddress%d", gPlatform->GetPlatformType());
  VisitWebsite(GetTableText(mtCHOGCore::Instance().GetAppSettings(), setting, "https://example.com/tablet"),
               mtCHOGMainMenu::Find());
}

}  // namespace

mtCHOGMainMenu* mtCHOGMainMenu::Find() { return FindWindow<mtCHOGMainMenu>(kWindowName); }

void mtCHOGMainMenu::BindControls() {
  FadeScreenIn();
  gAudioManager->StopAll(/*keepMusic=*/true);
  gAudioManager->PlayMusic(kMusic);

  BindAction(kNewGameButton, fncNewGame);
  BindAction(kContinueButton, fncContinueGame);
  BindSubMenu(kChoosePlayerButton, mtCHOGChoosePlayerMenu::kLayout);
  BindSubMenu(kHighScoresButton, mtCHOGHighScoresMenu::kLayout);
  BindSubMenu(kOptionsButton, mtCHOGOptionsMenu::kLayout);
  BindAction(kQuitButton, fncQuit);
  BindSubMenu("MainMenuAdvertButton", mtCHOGAdvertMenu::kLayout);
  BindAction(kTabletAdvertButton, fncTabletAdvertAction);

  SetControlText(kWelcomeMessage, {});
  ShowButtons(false, false);
  profileCheckPending_ = true;
  gPublisher->OnMainMenuShown();
}

void mtCHOGMainMenu::Update(int /*elapsedMs*/) {
  if (!profileCheckPending_ || gProfileManager->ShowSaveCorrupt()) return;
  profileCheckPending_ = false;
  if (gProfileManager->GetCurrentProfile() != mtCProfileManager::kNoProfile) {
    Refresh();
  } else if (gProfileManager->CountProfiles() > 0) {
    // Players are listed, but none is current, as when the last one's file was moved away: they are offered first.
    LoadLayout(mtCHOGChoosePlayerMenu::kLayout, true, this);
  } else {
    LoadLayout(mtCHOGNewPlayerMenu::kLayout, true, this);
  }
}

void mtCHOGMainMenu::Refresh() {
  // Smaller sizes of the ribbon's 24, in which the widest name that the new-player screen takes is greeted whole.
  static constexpr int kSmallerSizes[] = {22, 20, 18};
  SetControlTextWithName(kWelcomeMessage, gStringTable->GetString("welcome"),
                         gProfileManager->GetProfileName(gProfileManager->GetCurrentProfile()), kSmallerSizes);
  ShowButtons(true, gProfileManager->HasCurrentLocation());
}

void mtCHOGMainMenu::ShowButtons(bool shown, bool hasProgress) {
  ShowControl(kNewGameButton, shown && !hasProgress);
  ShowControl(kContinueButton, shown && hasProgress);
  for (const char* button : {kChoosePlayerButton, kHighScoresButton, kOptionsButton}) ShowControl(button, shown);
  ShowControl(kQuitButton, shown && gPlatform->CanQuit());
  ShowControl(kTabletAdvertButton, shown && gPlatform->ShowsTabletAdvert());
}

void LoadMainMenuIfIdle() {
  if (!FindWindow(mtCHOGMainMenu::kWindowName) && !mtCHOGGameLevel::Find()) LoadMainMenu();
}
