#pragma once

#include "framework/core/gui/windowref.h"
#include "framework/hiddenobject/hud/shoppinglist.h"

/// A level's link to its HUD, and the two lists of things to find, which exist whether or not the HUD shows them.
class mtCGUI {
 public:
  /// Null for a scene without a HUD.
  mtCWindow* GetWindow() const { return window_.Get(); }
  void SetWindow(mtCWindow* window);
  /// The HUD's window of that name; null when there is none.
  mtCWindow* FindControl(const TString& name) const;

  /// What must be found to complete the scene.
  mtCShoppingList& GetFindList() { return findList_; }
  /// What may be found besides.
  mtCShoppingList& GetBonusList() { return bonusList_; }

 private:
  mtCWindowRef<> window_;
  mtCShoppingList findList_;
  mtCShoppingList bonusList_;
};
