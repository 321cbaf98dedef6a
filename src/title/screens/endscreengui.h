#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// The last scene's screen: what the player has earned and collected in the whole game. It leads to the high scores.
class CEndScreenGUI final : public MenuClass<CEndScreenGUI> {
 public:
  static constexpr const char* kTypeName = "CEndScreenGUI";

  void BindControls() override;
};
