#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Covers the scene, and keeps clicks from it, for as long as the cursor manager's penalty lasts.
class mtCHOGScreenCrack final : public MenuClass<mtCHOGScreenCrack> {
 public:
  static constexpr const char* kTypeName = "mtCHOGScreenCrack";

  void BindControls() override {}
};
