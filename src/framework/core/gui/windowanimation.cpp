#include "framework/core/gui/windowanimation.h"

#include <algorithm>

namespace {

constexpr uint32_t kTweenMs = 1000;

}  // namespace

float mtCKeyframeTrack::Evaluate(uint32_t timeMs) const {
  if (keys_.empty()) return 0.0f;
  const uint32_t length = keys_.back().timeMs;
  const uint32_t time = length == 0 ? 0 : timeMs % length;

  const auto next = std::find_if(keys_.begin(), keys_.end(), [time](const Key& key) { return key.timeMs >= time; });
  if (next == keys_.begin() || next->timeMs == time) return next->value;
  const Key& previous = *(next - 1);
  const float slope = (next->value - previous.value) / static_cast<float>(next->timeMs - previous.timeMs);
  return previous.value + slope * static_cast<float>(time - previous.timeMs);
}

mtCWindowAnimation::mtCWindowAnimation(float start) : finalValue_(start) { track_.AddKey(0, start); }

void mtCWindowAnimation::AddKey(float value) {
  track_.AddKey(kTweenMs, value);
  durationMs_ = kTweenMs;
  finalValue_ = value;
}

float mtCWindowAnimation::Advance(int elapsedMs) {
  elapsedMs_ = std::min(elapsedMs_ + static_cast<uint32_t>(std::max(elapsedMs, 0)), durationMs_);
  return IsFinished() ? finalValue_ : track_.Evaluate(elapsedMs_);
}
