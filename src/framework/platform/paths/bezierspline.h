#pragma once

#include <vector>

#include "framework/platform/types.h"

/// The smooth curve through a list of points: a chain of cubic segments, each travelled in a share of the duration
/// that is proportional to its chord.
class BezierSpline {
 public:
  /// Needs at least two points.
  BezierSpline(std::vector<TVec2> points, float durationMs);

  TVec2 GetStartPoint() const { return points_.front(); }
  bool IsFinished() const { return elapsed_ >= duration_; }
  /// Lets time pass and returns the new position.
  TVec2 PointAt(int elapsedMs);

 private:
  void ComputeSegmentShares();
  void ComputeControlPoints();

  std::vector<TVec2> points_;
  std::vector<TVec2> firstControls_;
  std::vector<TVec2> secondControls_;
  std::vector<float> shares_;
  float duration_;
  float elapsed_ = 0.0f;
};
