#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// A page of pictures and text, all from its layout, with a button that closes it.
class mtCHOGStoryPanel final : public MenuClass<mtCHOGStoryPanel> {
 public:
  static constexpr const char* kTypeName = "mtCHOGStoryPanel";

  void BindControls() override {
    BindAction("StoryPanelDoneButton", [this] { Close(); });
  }
};
