#pragma once

#include "framework/hiddenobject/menus/menu.h"

class mtCHOGEntity;

/// Presents an item that the player has just picked up.
class mtCHOGCollectInventoryScreen final : public MenuClass<mtCHOGCollectInventoryScreen> {
 public:
  static constexpr const char* kTypeName = "mtCHOGCollectInventoryScreen";
  static constexpr const char* kWindowName = "CollectInventoryWindow";
  static constexpr const char* kLayout = "gui/collectInventory/collectInventory.txt";

  /// Shows the item's large picture, else its icon, and its text. An entity that is no item changes nothing.
  void ShowItem(const mtCHOGEntity& entity);

  void BindControls() override;
};
