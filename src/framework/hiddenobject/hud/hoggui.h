#pragma once

#include "framework/hiddenobject/menus/menu.h"

class mtCHOGEntity;
class mtCShoppingList;

/// The HUD of a hidden-object scene. Its layout may hold "FindListPanel", "lostAndFoundCount", "InventoryPanel",
/// "GUIHintButton" and "GUIOptionsButton".
class mtCHOGGUI : public MenuClass<mtCHOGGUI> {
 public:
  static constexpr const char* kTypeName = "mtCHOGGUI";
  static constexpr const char* kWindowName = "HOGGUI";

  /// Shows the level's lists, which must outlive the HUD's last update.
  void AttachLists(mtCShoppingList& findList, mtCShoppingList& bonusList);
  /// Whether either list holds the entity. A HUD without lists answers true.
  bool IsEntityListed(const mtCHOGEntity& entity) const;

  void BindControls() override;
  void Update(int elapsedMs) override;

 private:
  mtCShoppingList* findList_ = nullptr;
  mtCShoppingList* bonusList_ = nullptr;
};
