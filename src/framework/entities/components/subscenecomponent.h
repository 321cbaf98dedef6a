#pragma once

#include "framework/entities/component.h"

/// The way into the group that the parameter "group" names. With "group=0" it is the way back out.
class mtCSubSceneComponent final : public ComponentClass<mtCSubSceneComponent, mtIMouseOverComponent> {
 public:
  static constexpr const char* kTypeName = "mtCSubSceneComponent";
  using ComponentClass::ComponentClass;

  /// Whether it leads into a sub-scene in which something is left to find.
  bool IsUnfinished() const;
  /// The group that it shows.
  int GetTargetGroup() const;

  /// A finished sub-scene cannot be entered again.
  bool HitTest(const mtPoint& point) const override;
  bool OnClick() override;
  mtHoverCursor GetHoverCursor() const override;

 private:
  bool IsWayOut() const;
};
