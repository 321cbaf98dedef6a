#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/core/script/scriptwatch.h"
#include "support/steppedclock.h"

namespace support {

/// While it lives, a call into Lua that stays open for a few real milliseconds has the clock stepped past the longest
/// run that is allowed, as if it had gone on for seconds; calls that return at once never see the clock move.
class StepThroughLongScripts {
 public:
  explicit StepThroughLongScripts(SteppedClock& clock)
      : thread_([&clock](const std::stop_token& stop) {
          uint64_t watched = 0;
          int polls = 0;
          for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
            const uint64_t run = FH50::OpenScriptRun();
            polls = run != 0 && run == watched ? polls + 1 : 0;
            watched = run;
            if (polls == kPollsOfALongRun) clock.Advance(kStep);
          }
        }) {}

 private:
  static constexpr int kPollsOfALongRun = 25;
  static constexpr uint32_t kStep =
      std::chrono::duration_cast<std::chrono::milliseconds>(FH50::kLongestScriptRun).count() + 1000;

  std::jthread thread_;
};

}  // namespace support
