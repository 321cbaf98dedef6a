#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

#include "host/system/service.h"

namespace host {

/// Time, for any thread. Reach it with `Use<Clock>()`.
class Clock {
 public:
  static Clock& Native();
  virtual ~Clock() = default;

  /// Monotonic time since an arbitrary origin.
  virtual std::chrono::nanoseconds Now() = 0;
  /// Seconds since 1970.
  virtual std::time_t CalendarTime() = 0;
  /// Suspends the calling thread.
  virtual void Sleep(uint32_t milliseconds) = 0;

  /// `Now` in milliseconds. It wraps after 49 days, so only differences mean anything.
  uint32_t Milliseconds() { return static_cast<uint32_t>(Now() / std::chrono::milliseconds(1)); }
  /// `Now` in seconds.
  double Seconds() { return std::chrono::duration<double>(Now()).count(); }
};

/// The clock's calendar time in the local zone, written by a `strftime` pattern. The result may be of any length; it
/// is empty when the time has no local form.
std::string FormatLocalTime(const std::string& pattern);

}  // namespace host
