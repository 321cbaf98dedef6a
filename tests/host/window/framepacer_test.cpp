#include "host/window/framepacer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace host {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr Clock::duration kPeriod = Clock::duration(1s) / 60;

/// How a driver swaps: at once, in a fixed time, or by waiting for the display's next refresh.
struct Driver {
  Clock::duration swapTime{};
  Clock::duration refresh{};  ///< The display's real period, when the driver waits for it.
};

/// The times at which `frames` frames start, each drawn in `drawTime` and swapped by `driver`.
std::vector<Clock::time_point> Starts(Driver driver, Clock::duration drawTime, int frames = 600) {
  FramePacer pacer;
  const Clock::time_point origin{};
  std::vector<Clock::time_point> starts{pacer.NextStart(origin + 1s, {}, kPeriod)};
  while (static_cast<int>(starts.size()) < frames) {
    const Clock::time_point drawn = starts.back() + drawTime;
    Clock::time_point swapped = drawn + driver.swapTime;
    if (driver.refresh > 0s) swapped = origin + ((drawn - origin) / driver.refresh + 1) * driver.refresh;
    starts.push_back(pacer.NextStart(swapped, swapped - drawn, kPeriod));
  }
  return starts;
}

Clock::duration ShortestGap(const std::vector<Clock::time_point>& starts) {
  Clock::duration shortest = Clock::duration::max();
  for (size_t i = 1; i < starts.size(); ++i) shortest = std::min(shortest, starts[i] - starts[i - 1]);
  return shortest;
}

Clock::duration LongestGap(const std::vector<Clock::time_point>& starts) {
  Clock::duration longest{};
  for (size_t i = 1; i < starts.size(); ++i) longest = std::max(longest, starts[i] - starts[i - 1]);
  return longest;
}

TEST(FramePacer, KeepsADriverThatDoesNotWaitToTheDisplaysRate) {
  struct Case {
    Clock::duration swapTime;
    Clock::duration drawTime;
    Clock::duration shortest;
  };
  // A slow swap may be one that waited, and is held back a little less.
  for (const auto& [swapTime, drawTime, shortest] :
       {Case{0ms, 1ms, kPeriod}, Case{1ms, 3ms, kPeriod}, Case{6ms, 1ms, kPeriod - kPeriod / 32}}) {
    SCOPED_TRACE(testing::Message() << "swap " << swapTime.count() << ", draw " << drawTime.count());
    const std::vector<Clock::time_point> starts = Starts({.swapTime = swapTime}, drawTime);
    EXPECT_GE(ShortestGap(starts), shortest);
    EXPECT_LT(LongestGap(starts), kPeriod + 1ms);
  }
}

TEST(FramePacer, NeverHoldsBackADriverThatWaitsForTheDisplay) {
  // The display's real rate lies a little either side of the whole number that it reports.
  for (const double rate : {59.94, 60.0, 60.4, 61.0}) {
    SCOPED_TRACE(rate);
    const auto refresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / rate));
    const std::vector<Clock::time_point> starts = Starts({.refresh = refresh}, 4ms);
    // Each frame meets the next refresh: none is ever a refresh late.
    EXPECT_LT(LongestGap(starts), refresh + refresh / 2);
    EXPECT_GT(ShortestGap(starts), refresh / 2);
  }
}

TEST(FramePacer, AFrameThatIsLateStartsAtOnceAndTheCadenceGoesOnFromIt) {
  FramePacer pacer;
  const Clock::time_point start = Clock::time_point{} + 10s;
  const Clock::time_point first = pacer.NextStart(start, {}, kPeriod);
  EXPECT_EQ(first, start);
  EXPECT_EQ(pacer.NextStart(first + 2ms, {}, kPeriod), first + kPeriod);
  const Clock::time_point late = first + 5 * kPeriod;
  EXPECT_EQ(pacer.NextStart(late, {}, kPeriod), late);
  EXPECT_EQ(pacer.NextStart(late + 1ms, {}, kPeriod), late + kPeriod);
}

TEST(FramePacer, AClockThatGoesBackHoldsNoFrameForLongerThanAPeriod) {
  FramePacer pacer;
  const Clock::time_point start = Clock::time_point{} + 1h;
  pacer.NextStart(start, {}, kPeriod);
  const Clock::time_point back = start - 30min;
  EXPECT_EQ(pacer.NextStart(back, {}, kPeriod), back + kPeriod);
  EXPECT_EQ(pacer.NextStart(back + kPeriod, {}, kPeriod), back + 2 * kPeriod);
}

}  // namespace
}  // namespace host
