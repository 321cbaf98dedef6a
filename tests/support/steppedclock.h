#pragma once

#include <atomic>
#include <thread>

#include "host/system/clock.h"

namespace support {

/// The host's clock while it lives. Time moves only through `Advance`.
class SteppedClock final : public host::Clock {
 public:
  /// 2 March 2021, 12:00:00 UTC: the calendar time before the first step.
  static constexpr std::time_t kCalendarStart = 1614686400;

  void Advance(uint32_t milliseconds) { elapsed_ += milliseconds; }
  /// The total that the thread which made the clock has asked to sleep.
  uint64_t Slept() const { return slept_; }

  std::chrono::nanoseconds Now() override { return kOrigin + std::chrono::milliseconds(elapsed_); }
  std::time_t CalendarTime() override { return kCalendarStart + elapsed_ / 1000; }

  /// Leaves the time alone, and lasts only long enough for a polling loop not to spin.
  void Sleep(uint32_t milliseconds) override {
    const bool isOwner = std::this_thread::get_id() == owner_;
    if (isOwner) slept_ += milliseconds;
    std::this_thread::sleep_for(std::chrono::microseconds(isOwner ? 100 : 1000));
  }

 private:
  // Not 0, so that code which forgets to subtract its own start shows up.
  static constexpr std::chrono::seconds kOrigin{1000};

  const std::thread::id owner_ = std::this_thread::get_id();
  std::atomic<int64_t> elapsed_ = 0;
  std::atomic<uint64_t> slept_ = 0;
  host::Substitution<host::Clock> substitution_{*this};
};

}  // namespace support
