#include "host/window/framepacer.h"

#include <algorithm>

namespace host {

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now, Clock::duration swapTime,
                                                    Clock::duration period) {
  const bool waited = swapTime > period / 4;
  // About 3% of slack takes in a display's rate that was rounded to a whole number.
  const Clock::time_point due = nextStart_ + (waited ? period - period / 32 : period);
  // A clock that went back would otherwise hold the frame for as long as it went back.
  nextStart_ = std::clamp(due, now, now + period);
  return nextStart_;
}

}  // namespace host
