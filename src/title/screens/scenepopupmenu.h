#pragma once

#include "framework/hiddenobject/menus/inplay/scenepopupmenu.h"

/// The map's travel popup, with the most trash and lost-and-found items that the player has found in that scene.
class CGameSpecificScenePopupMenu final : public MenuClass<CGameSpecificScenePopupMenu, mtCHOGScenePopupMenu> {
 public:
  static constexpr const char* kTypeName = "CGameSpecificScenePopupMenu";

 protected:
  void FillInfo() override;

 private:
  void SetCountLine(const TString& control, uint32_t total, const TString& text);
};
