#include "framework/hiddenobject/shop/shopitempopup.h"

#include <algorithm>
#include <limits>

#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/shop/ingameshop.h"
#include "framework/hiddenobject/shop/purchasemanager.h"

void mtCHOGShopItemPopup::BindControls() {
  BindAction("ShopItemBuyButton", [this] { Buy(); });
  BindAction("ShopItemBackButton", [this] { Close(); });
}

mtCHOGInGameShop* mtCHOGShopItemPopup::GetShop() const { return dynamic_cast<mtCHOGInGameShop*>(GetParent()); }

void mtCHOGShopItemPopup::SetItem(const mtCShopItem& item) {
  item_ = &item;
  SetControlImage("ShopItemCloseupImage", item.GetLargeImageFile());
  SetControlTextFromTable("ShopItemNameText", item.GetTitleKey());
  SetControlTextFromTable("ShopItemDescriptionText", item.GetDescriptionKey());
  const int cost = item.GetPurchase().cost;
  SetControlText("ShopItemPriceText", GetShop() ? GetShop()->FormatCurrency(cost) : TStringFormat::Format("%d", cost));
}

void mtCHOGShopItemPopup::Buy() {
  if (!item_) return;
  const int cost = std::max(item_->GetPurchase().cost, -std::numeric_limits<int>::max());
  if (gProfileData->GetInt(ProfileKey::kVirtualCurrency) < cost || !gPurchaseManager->RunPurchase(*item_)) return;
  gProfileData->AddInt(ProfileKey::kVirtualCurrency, -cost);
  if (mtCHOGInGameShop* shop = GetShop()) shop->UpdateMoneyText();
}
