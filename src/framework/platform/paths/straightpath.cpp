#include "framework/platform/paths/straightpath.h"

#include <algorithm>

mtCStraightPath::mtCStraightPath(const mtPoint& start, const mtPoint& end, float durationMs)
    : start_(ToVec2(start)), end_(ToVec2(end)), duration_(durationMs) {}

TVec2 mtCStraightPath::Advance(int elapsedMs) {
  elapsed_ += static_cast<float>(std::max(elapsedMs, 0));
  return IsFinished() ? end_ : start_ + (end_ - start_) * (elapsed_ / duration_);
}
