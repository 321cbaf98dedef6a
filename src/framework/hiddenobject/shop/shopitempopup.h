#pragma once

#include "framework/hiddenobject/menus/menu.h"

class mtCHOGInGameShop;
class mtCShopItem;

/// Presents one item of the shop with its price, and offers to buy it. It stays open after a purchase.
class mtCHOGShopItemPopup final : public MenuClass<mtCHOGShopItemPopup> {
 public:
  static constexpr const char* kTypeName = "mtCHOGShopItemPopup";
  static constexpr const char* kLayout = "gui/shopMenu/itemPopup.txt";

  /// The item must outlive the popup.
  void SetItem(const mtCShopItem& item);

  void BindControls() override;

 private:
  /// Null when the popup was opened under another window.
  mtCHOGInGameShop* GetShop() const;
  void Buy();

  const mtCShopItem* item_ = nullptr;
};
