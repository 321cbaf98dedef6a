#include "framework/hiddenobject/shop/purchasemanager.h"

#include "framework/hiddenobject/shop/shopentry.h"

void mtCPurchaseManager::RegisterAction(const TString& name, std::unique_ptr<mtIPurchaseAction> action) {
  actions_[name] = std::move(action);
}

bool mtCPurchaseManager::RunPurchase(const mtCShopItem& item) {
  const auto found = actions_.find(item.GetPurchase().action);
  return found != actions_.end() && found->second->Run(item);
}
