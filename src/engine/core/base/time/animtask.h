#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/time/clock.h"
#include "engine/core/base/time/task.h"

namespace FH50 {

/// How a `TAnimTask` finds its next due time.
enum class TTimerMode {
  kOnce = 0,     ///< The interval only delays the first run; after it the task is due in every timed pass.
  kFromNow = 1,  ///< One interval after the run.
  kFromDue = 2,  ///< One interval after the last due time.
  kCatchUp = 3,  ///< As `kFromDue`, with one step for each interval missed.
};

/// A task that runs on a schedule. A new one is due at once, and in every timed pass until it is given an interval.
class TAnimTask : public TTask {
 public:
  static constexpr uint32_t kNotScheduled = 0xFFFFFFFF;

  /// Without a clock the task runs on `GetEngineTime`.
  explicit TAnimTask(std::shared_ptr<TClock> clock = nullptr);

  bool IsReady(TTaskPass pass) override;
  /// Schedules the next run and calls `Animate`. Steps more than a second overdue are not made up.
  bool DoTask() override;
  /// One step of the work. Returning false ends the task.
  virtual bool Animate() = 0;

  uint32_t GetTime() const;
  /// Whether the task also runs in every frame pass, whatever its due time.
  void SetFrameReady(bool ready) { frameReady_ = ready; }
  /// The task is next due one interval after its due time, or after now with `kFromNow` or when it had none.
  void SetInterval(uint32_t intervalMs, TTimerMode mode);
  /// Takes the task off the schedule and out of the frame passes.
  void Reset();
  bool IsScheduled() const { return due_ != kNotScheduled; }
  /// `kNotScheduled` when there is no due time.
  uint32_t TimeSinceDue() const;
  /// The due time stays as far away as it was.
  void SetClock(std::shared_ptr<TClock> clock);

 private:
  std::shared_ptr<TClock> clock_;
  uint32_t due_;
  uint32_t interval_ = 0;
  TTimerMode mode_ = TTimerMode::kOnce;
  bool frameReady_ = false;
};

}  // namespace FH50
