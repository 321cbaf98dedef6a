#pragma once

#include <utility>

#include "framework/platform/paths/bezierspline.h"
#include "framework/platform/paths/path.h"

/// A path along a spline.
class mtCCurvedPath : public mtIPath {
 public:
  TVec2 GetStartPoint() const override { return curve_.GetStartPoint(); }
  bool IsFinished() const override { return curve_.IsFinished(); }
  TVec2 Advance(int elapsedMs) override { return curve_.PointAt(elapsedMs); }

 protected:
  explicit mtCCurvedPath(BezierSpline curve) : curve_(std::move(curve)) {}

 private:
  BezierSpline curve_;
};

/// An arc that bows upwards by a fifth of the distance.
class mtCArcPath final : public mtCCurvedPath {
 public:
  mtCArcPath(const TVec2& start, const TVec2& end, float durationMs);
};

/// An arc that ends by circling its target three times, on an ellipse of the given radii.
class mtCHookPath final : public mtCCurvedPath {
 public:
  mtCHookPath(const TVec2& start, const TVec2& end, float durationMs, float radiusX, float radiusY);
};
