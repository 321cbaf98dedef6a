#pragma once

#include "framework/hiddenobject/menus/menu.h"

class mtCTextButton;

/// Lists the players, and lets one be chosen, added or deleted. A click on a name loads that player at once; their
/// sound, display and cursor settings take effect with OK. New players are offered unless the players fill the
/// layout's slots exactly; a list longer than the slots, as a folder of many player files gives, is shown a page at a
/// time, and offers new players on every page.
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
  /// Turns the page by `pages`, within the list.
  void TurnPage(int pages);
  int CountPages() const;
  /// The player that a slot shows on the page at hand.
  int PlayerInSlot(int slot) const { return page_ * slotCount_ + slot; }

  int slotCount_ = 0;
  int page_ = 0;
};
