#pragma once

#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/menus/menu.h"

/// Halts the level, and offers to go on, change the options, save, read the help or leave for the main menu.
class mtCHOGPauseMenu final : public MenuClass<mtCHOGPauseMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGPauseMenu";
  static constexpr const char* kWindowName = "PauseMenuWindow";

  void BindControls() override;

 private:
  mtCLevelPause pause_;
};

void OpenPauseMenu(mtCWindow* parent);
