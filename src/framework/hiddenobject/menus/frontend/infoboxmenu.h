#pragma once

#include "framework/hiddenobject/menus/frontend/mainmenu.h"

/// The message box that ShowInfoBox opens and fills. Where it was the only screen, the main menu follows it.
class mtCHOGInfoBoxMenu final : public MenuClass<mtCHOGInfoBoxMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGInfoBoxMenu";

  void BindControls() override {
    BindAction("InfoBoxButton", [this] {
      Close();
      LoadMainMenuIfIdle();
    });
  }
};
