#include "host/window/framepacer.h"

#include <algorithm>

namespace host {

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now, Clock::duration swapTime,
                                                    Clock::duration period) {
  const bool waited = swapTime > period / 4;
  // About 3% of slack takes in a display's rate that was rounded to a whole number.
  const Clock::time_point due = nextStart_ + (waited ? period - period / 32 : period);
  nextStart_ = std::max(due, now);
  return nextStart_;
}

}  // namespace host
