#pragma once

#include <memory>
#include <vector>

#include "framework/hiddenobject/menus/menu.h"
#include "framework/hiddenobject/shop/shopentry.h"

class mtCButton;

/// Shows one level of a catalogue at a time, as a scrolling row of picture buttons, with the player's money. Its
/// element in the layout says which "catalogue" it sells from and where the buttons go.
class mtCHOGInGameShop final : public MenuClass<mtCHOGInGameShop> {
 public:
  static constexpr const char* kTypeName = "mtCHOGInGameShop";

  TString FormatCurrency(int amount) const { return TStringFormat::Format(currencyFormat_, amount); }
  void UpdateMoneyText();

  void ReadAttributes(const KeyValueTable& attributes) override;
  void BindControls() override;

 private:
  void LoadCatalogue();
  void CreateItemButtons();
  void BindNavigationButtons();
  void ShowLevel(const mtIShopEntry& level);
  void RefreshButtons();
  void OnItemPressed(int button);
  void Scroll(int direction);
  void Back();

  TString catalogueFile_;
  TString currencyFormat_;
  mtPoint firstButtonPosition_;
  mtPoint buttonStep_;
  int buttonCount_ = 0;

  std::unique_ptr<mtCShopCatalogue> catalogue_;
  const mtIShopEntry* level_ = nullptr;
  /// The entry of the level that the first button shows.
  int scrollOffset_ = 0;
  std::vector<mtCButton*> buttons_;
};
