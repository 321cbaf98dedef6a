#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Buttons that open web pages: "AdvertPlayButton1" the first line of "gui/advertMenu/adverts.txt", and so on.
class mtCHOGAdvertMenu final : public MenuClass<mtCHOGAdvertMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGAdvertMenu";
  static constexpr const char* kLayout = "gui/advertMenu/advertMenu.txt";

  void BindControls() override;
};

/// Opens a web address of the game's. Where it cannot be opened, a message box under `parent` gives the address to
/// the player. An empty address does nothing.
void VisitWebsite(const TString& address, mtCWindow* parent);
