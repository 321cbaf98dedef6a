#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Shows the lines "CreditsText0", "CreditsText1"... of its layout. One that begins with "[" is a heading.
class mtCHOGCreditsMenu final : public MenuClass<mtCHOGCreditsMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGCreditsMenu";
  static constexpr const char* kLayout = "gui/creditsScreen/creditsScreen.txt";

  void BindControls() override;

 private:
  void StyleHeadings();
};
