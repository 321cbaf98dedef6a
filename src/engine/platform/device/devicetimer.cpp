#include "engine/platform/device/devicetimer.h"

#include <algorithm>

#include "host/system/clock.h"

namespace FH50 {

void TDeviceTimer::Start() {
  const Ticks now = host::Use<host::Clock>().Now();
  if (stopTime_) baseTime_ += now - *stopTime_;
  stopTime_.reset();
  lastElapsedTime_ = now;
}

void TDeviceTimer::Stop() { stopTime_ = lastElapsedTime_ = GetAdjustedCurrentTime(); }

void TDeviceTimer::Reset() {
  stopTime_.reset();
  baseTime_ = lastElapsedTime_ = GetAdjustedCurrentTime();
}

TDeviceTimer::TimeValues TDeviceTimer::GetTimeValues() {
  using Seconds = std::chrono::duration<double>;
  const Ticks now = GetAdjustedCurrentTime();
  const Ticks elapsed = std::max(now - lastElapsedTime_, Ticks(0));
  lastElapsedTime_ = now;
  return {.time = Seconds(now - baseTime_).count(),
          .absoluteTime = Seconds(now).count(),
          .elapsedTime = static_cast<float>(Seconds(elapsed).count())};
}

TDeviceTimer::Ticks TDeviceTimer::GetAdjustedCurrentTime() const {
  return stopTime_ ? *stopTime_ : host::Use<host::Clock>().Now();
}

}  // namespace FH50
