#pragma once

#include "framework/entities/component.h"

/// An exit to the scene that has the entity's short name. Its parameter "dir" turns the cursor: 0 points north, and
/// 1 to 7 follow clockwise.
class mtCNavigationComponent final : public ComponentClass<mtCNavigationComponent, mtIMouseOverComponent> {
 public:
  static constexpr const char* kTypeName = "mtCNavigationComponent";
  using ComponentClass::ComponentClass;

  /// Empty when the exit is closed in that act.
  TString GetTargetScene(int act) const;

  /// On the map, opens the travel popup. Elsewhere it answers false, and the caller goes to the target scene.
  bool OnClick() override;
  mtHoverCursor GetHoverCursor() const override;
};
