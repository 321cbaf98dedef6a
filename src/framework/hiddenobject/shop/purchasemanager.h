#pragma once

#include <map>
#include <memory>

#include "framework/platform/service.h"
#include "framework/platform/types.h"

class mtCShopItem;

/// Hands over what the player buys.
class mtIPurchaseAction {
 public:
  virtual ~mtIPurchaseAction() = default;

  /// Answers whether the player got the item, and so has to pay.
  virtual bool Run(const mtCShopItem& item) = 0;
};

/// Knows, by the names that a catalogue uses, what buying does. It starts without actions: a title that sells things
/// registers its own.
class mtCPurchaseManager {
 public:
  void RegisterAction(const TString& name, std::unique_ptr<mtIPurchaseAction> action);
  /// Runs the item's action; false when there is none. Taking the money is up to the caller.
  bool RunPurchase(const mtCShopItem& item);

 private:
  std::map<TString, std::unique_ptr<mtIPurchaseAction>> actions_;
};

inline Service<mtCPurchaseManager> gPurchaseManager;
