#include "host/system/clock.h"

#include <thread>

namespace host {
namespace {

class SystemClock final : public Clock {
 public:
  std::chrono::nanoseconds Now() override { return std::chrono::steady_clock::now().time_since_epoch(); }
  std::time_t CalendarTime() override { return std::time(nullptr); }
  void Sleep(uint32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

}  // namespace

Clock& Clock::Native() {
  // Never destroyed: a detached thread may read the time while the program exits.
  static Clock& clock = *new SystemClock;
  return clock;
}

std::string FormatLocalTime(const std::string& pattern) {
  constexpr size_t kFirstCapacity = 100;
  constexpr size_t kLastCapacity = 1 << 24;

  const std::time_t now = Use<Clock>().CalendarTime();
  std::tm local{};
  if (!localtime_r(&now, &local)) return {};

  // strftime answers 0 both for an empty result and for a full buffer; a leading mark tells them apart.
  const std::string marked = "|" + pattern;
  for (std::string text(kFirstCapacity, '\0'); text.size() < kLastCapacity; text.resize(text.size() * 2)) {
    const size_t length = std::strftime(text.data(), text.size(), marked.c_str(), &local);
    if (length > 0) return text.substr(1, length - 1);
  }
  return {};
}

}  // namespace host
