#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Names the scene of a map marker, and offers to travel there. A title derives from it to say more about the scene.
class mtCHOGScenePopupMenu : public MenuClass<mtCHOGScenePopupMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGScenePopupMenu";

  /// Places the popup above or below `anchor`, on the side of the screen's centre.
  void Show(const mtPoint& anchor, const TString& destination);
  const TString& GetDestination() const { return destination_; }

  void BindControls() override;

 protected:
  /// Runs at the end of Show.
  virtual void FillInfo() {}

 private:
  int KeepOnScreen(int x);

  TString destination_;
  TString travelTarget_;
};
