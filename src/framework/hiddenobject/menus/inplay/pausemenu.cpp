#include "framework/hiddenobject/menus/inplay/pausemenu.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/screenfade.h"

namespace {

void fncPauseQuitAction() {
  CloseWindowNamed(mtCHOGPauseMenu::kWindowName);
  mtCHOGCore::Instance().SetReturnToMenu(true);
  FadeScreenOut();
}

void fncPauseSaveAction() {
  if (mtCHOGGameLevel* level = mtCHOGGameLevel::Find()) level->SaveLevelState();
  gProfileManager->SaveAsync(false);
}

}  // namespace

void OpenPauseMenu(mtCWindow* parent) { LoadLayout("gui/pauseMenu/pauseMenu.txt", true, parent); }

void mtCHOGPauseMenu::BindControls() {
  const auto opens = [this](const char* layout) { return [this, layout] { LoadLayout(layout, true, this); }; };
  BindAction("PauseContinueButton", [this] { Close(); });
  BindAction("PauseOptionsButton", opens("gui/optionsMenu/optionsMenu.txt"));
  BindAction("PauseQuitButton", fncPauseQuitAction);
  BindAction("PauseSaveButton", fncPauseSaveAction);
  BindAction("PauseAdvertButton", opens("gui/advertMenu/advertMenu.txt"));
  BindAction("PauseHelpButton", opens("gui/helpScreen/helpScreen.txt"));
}
