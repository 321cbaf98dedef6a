#pragma once

#include <optional>

#include "framework/core/gui/widgets/panel.h"

/// A panel that the player drags around. Under a parent at the centre of the scene it never leaves the scene.
class mtCMoveablePanel : public mtCPanel {
 public:
  static constexpr const char* kTypeName = "MoveablePanel";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCMoveablePanel>(); }

  bool OnPointerDown(const mtPoint& point) override { return HitTest(point); }
  bool OnPointerMove(const mtPoint& point) override { return HitTest(point); }
  bool OnTap(const mtPoint& point, int /*tapCount*/, int /*fingerCount*/) override { return HitTest(point); }
  bool OnDragStart(const mtPoint& point) override;
  bool OnDrag(const mtPoint& point) override;
  bool OnDragEnd(const mtPoint& point) override;

 private:
  bool HitTest(const mtPoint& point) const;
  mtPoint ComputeLimits() const;
  void MoveBy(const mtPoint& point);

  mtPoint lastPoint_;
  std::optional<mtPoint> limits_;  ///< How far it may go from the centre, either way; fixed by the first drag.
};
