#pragma once

#include <chrono>
#include <optional>

namespace FH50 {

/// The fine clock that times the frames. It is stopped until it is first started or reset. Main thread only.
class TDeviceTimer {
 public:
  struct TimeValues {
    double time = 0;          ///< Seconds since the reset, without the time spent stopped.
    double absoluteTime = 0;  ///< The host clock's reading.
    float elapsedTime = 0;    ///< Seconds since the previous reading or start; never negative.
  };

  void Start();
  void Stop();
  /// Makes this moment time 0, and starts the timer.
  void Reset();
  TimeValues GetTimeValues();

 private:
  using Ticks = std::chrono::nanoseconds;

  Ticks GetAdjustedCurrentTime() const;

  std::optional<Ticks> stopTime_ = Ticks(0);
  Ticks lastElapsedTime_{0};
  Ticks baseTime_{0};
};

}  // namespace FH50
