#include "framework/hiddenobject/menus/inplay/pausemenu.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/frontend/advertmenu.h"
#include "framework/hiddenobject/menus/frontend/optionsmenu.h"
#include "framework/test/testmanager.h"

namespace {

void fncPauseQuitAction() {
  CloseWindowNamed(mtCHOGPauseMenu::kWindowName);
  mtCHOGCore::Instance().ReturnToMenu();
  if (gTestManager) gTestManager->StopTest();
}

}  // namespace

void OpenPauseMenu(mtCWindow* parent) { LoadLayout("gui/pauseMenu/pauseMenu.txt", true, parent); }

void mtCHOGPauseMenu::BindControls() {
  BindAction("PauseContinueButton", [this] { Close(); });
  BindSubMenu("PauseOptionsButton", mtCHOGOptionsMenu::kLayout);
  BindAction("PauseQuitButton", fncPauseQuitAction);
  BindAction("PauseSaveButton", SaveProgress);
  BindSubMenu("PauseAdvertButton", mtCHOGAdvertMenu::kLayout);
  BindSubMenu("PauseHelpButton", "gui/helpScreen/helpScreen.txt");
}
