#include "engine/core/base/time/animtask.h"

#include <utility>

namespace FH50 {
namespace {

constexpr int32_t kMaxLatenessMs = 1000;

/// Signed, so that it survives the wrap of the millisecond counter.
int32_t Lateness(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due); }

}  // namespace

TAnimTask::TAnimTask(std::shared_ptr<TClock> clock) : clock_(std::move(clock)), due_(GetTime()) {}

bool TAnimTask::IsReady(TTaskPass pass) {
  if (pass == TTaskPass::kFrame) return frameReady_;
  return IsScheduled() && Lateness(GetTime(), due_) >= 0;
}

bool TAnimTask::DoTask() {
  const uint32_t now = GetTime();
  if (Lateness(now, due_) > kMaxLatenessMs) due_ = now;
  do {
    due_ = (mode_ == TTimerMode::kFromNow ? now : due_) + interval_;
    if (!Animate()) return false;
  } while (mode_ == TTimerMode::kCatchUp && interval_ > 0 && IsScheduled() && Lateness(now, due_) > 0);
  return true;
}

uint32_t TAnimTask::GetTime() const { return clock_ ? clock_->GetTime() : GetEngineTime(); }

void TAnimTask::SetInterval(uint32_t intervalMs, TTimerMode mode) {
  mode_ = mode;
  interval_ = mode == TTimerMode::kOnce ? 0 : intervalMs;
  due_ = (mode != TTimerMode::kFromNow && IsScheduled() ? due_ : GetTime()) + intervalMs;
}

void TAnimTask::Reset() {
  due_ = kNotScheduled;
  frameReady_ = false;
}

uint32_t TAnimTask::TimeSinceDue() const { return IsScheduled() ? GetTime() - due_ : kNotScheduled; }

void TAnimTask::SetClock(std::shared_ptr<TClock> clock) {
  const uint32_t sinceDue = TimeSinceDue();
  clock_ = std::move(clock);
  if (IsScheduled()) due_ = GetTime() - sinceDue;
}

}  // namespace FH50
