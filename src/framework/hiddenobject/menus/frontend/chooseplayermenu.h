#pragma once

#include "framework/hiddenobject/menus/menu.h"

class mtCTextButton;

/// Lists the players, and lets one be chosen, added or deleted. A click on a name loads that player at once; their
/// sound, display and cursor settings take effect with OK. The layout's slots limit the number of players.
class mtCHOGChoosePlayerMenu final : public MenuClass<mtCHOGChoosePlayerMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGChoosePlayerMenu";
  static constexpr const char* kWindowName = "ChoosePlayerMenuWindow";
  static constexpr const char* kLayout = "gui/choosePlayerMenu/choosePlayerMenu.txt";

  void BindControls() override;

 private:
  mtCTextButton* FindSlot(int index);
  void BuildSlots();
  void UpdateButtons();
  void ShowSlots();
  void Choose(int index);
  void Accept();
  void AskToDelete();

  int slotCount_ = 0;
};
