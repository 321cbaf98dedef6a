#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Lies over the map. While the map has a new scene on offer, it presents that scene in a panel and keeps the pointer
/// from the map.
class mtCHOGMapGUI final : public MenuClass<mtCHOGMapGUI> {
 public:
  static constexpr const char* kTypeName = "mtCHOGMapGUI";

  /// Null unless the map is open.
  static mtCHOGMapGUI* Find();

  /// Asks, next to a marker, whether to travel to its scene. False when the popup cannot be loaded.
  bool OpenScenePopup(const mtPoint& marker, const TString& scene);

  void BindControls() override;

 private:
  void SetUpSceneInfo();
  void ShowThumbnail(const TString& scene);
  void ClosePanel();
};
