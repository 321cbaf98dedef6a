#include "engine/core/sprites/animationinstance.h"

#include <algorithm>
#include <utility>

#include "engine/core/base/time/clock.h"
#include "engine/core/math/convert.h"
#include "engine/core/sprites/animation.h"

namespace FH50 {
namespace {

std::shared_ptr<TClock> OrNewClock(std::shared_ptr<TClock> clock) {
  if (!clock) {
    clock = CreateClock();
    clock->Start();
  }
  return clock;
}

}  // namespace

TAnimationInstance::TAnimationInstance(std::shared_ptr<TAnimation> animation, std::shared_ptr<TClock> clock)
    : animation_(std::move(animation)), clock_(OrNewClock(std::move(clock))), startTime_(clock_->GetTime()) {}

int32_t TAnimationInstance::GetTimeSinceStart() const { return static_cast<int32_t>(clock_->GetTime() - startTime_); }

uint32_t TAnimationInstance::GetElapsedMs() const { return (pausedAt_ ? *pausedAt_ : clock_->GetTime()) - startTime_; }

void TAnimationInstance::Update() {
  if (GetTimeSinceStart() < 0) startTime_ = clock_->GetTime();
}

float TAnimationInstance::GetPlayTime() const {
  const float length = animation_ ? animation_->GetLength() : 0;
  return std::max(0.0f, std::min(static_cast<float>(GetTimeSinceStart() / 1000.0), length));
}

void TAnimationInstance::SetTime(float seconds) {
  const uint32_t now = clock_->GetTime();
  startTime_ = now - SaturateTo<uint32_t>(seconds * 1000);
  if (pausedAt_) pausedAt_ = now;
}

void TAnimationInstance::SetPaused(bool paused) {
  if (paused == IsPaused()) return;
  if (paused) {
    pausedAt_ = clock_->GetTime();
  } else {
    startTime_ += clock_->GetTime() - *pausedAt_;
    pausedAt_.reset();
  }
}

void TAnimationInstance::Stop() {
  startTime_ = GetElapsedMs();
  pausedAt_.reset();
  SetAnimation(nullptr);
}

void TAnimationInstance::SetAnimation(std::shared_ptr<TAnimation> animation) { animation_ = std::move(animation); }

void TAnimationInstance::SetClock(std::shared_ptr<TClock> clock) { clock_ = OrNewClock(std::move(clock)); }

}  // namespace FH50
