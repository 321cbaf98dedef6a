#pragma once

#include "framework/platform/paths/path.h"

/// A straight line at a steady speed.
class mtCStraightPath final : public mtIPath {
 public:
  mtCStraightPath(const mtPoint& start, const mtPoint& end, float durationMs);

  TVec2 GetStartPoint() const override { return start_; }
  bool IsFinished() const override { return elapsed_ >= duration_; }
  TVec2 Advance(int elapsedMs) override;

 private:
  TVec2 start_;
  TVec2 end_;
  float duration_;
  float elapsed_ = 0.0f;
};
