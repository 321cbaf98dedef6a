#pragma once

#include "framework/platform/types.h"

/// The route of something that flies across the screen in a given time. A path is travelled once.
class mtIPath {
 public:
  virtual ~mtIPath() = default;

  virtual TVec2 GetStartPoint() const = 0;
  virtual bool IsFinished() const = 0;
  /// Lets time pass and returns the new position. A finished path stays at its last point.
  virtual TVec2 Advance(int elapsedMs) = 0;
};
