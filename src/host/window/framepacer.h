#pragma once

#include <chrono>

namespace host {

/// Keeps presented frames to the display's pace where the driver does not wait for the display itself.
///
/// Frames start a period apart. A swap that took a good part of a refresh is taken for one that waited: such a
/// driver presents at the display's own rate, which may be a little faster than the whole number that the display
/// reports, so after it the next frame is held back only until a little short of a period after this one started,
/// and never so long that the driver misses its next refresh. No frame is held back for longer than a period.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// When the next frame may start, now that this one's swap has ended at `now` after `swapTime` (0 when nothing was
  /// presented). This frame started at the time that the call before returned, or later.
  Clock::time_point NextStart(Clock::time_point now, Clock::duration swapTime, Clock::duration period);

 private:
  Clock::time_point nextStart_;
};

}  // namespace host
