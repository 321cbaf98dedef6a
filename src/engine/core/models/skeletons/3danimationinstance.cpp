#include "engine/core/models/skeletons/3danimationinstance.h"

#include <cmath>
#include <utility>

#include "engine/core/sprites/animation.h"

namespace FH50 {

std::shared_ptr<T3dAnimationInstance> T3dAnimationInstance::Create(std::shared_ptr<TAnimation> animation, PlayMode mode,
                                                                   float startTime, float weight,
                                                                   std::shared_ptr<TClock> clock) {
  return std::make_shared<T3dAnimationInstance>(std::move(animation), mode, startTime, weight, std::move(clock));
}

T3dAnimationInstance::T3dAnimationInstance(std::shared_ptr<TAnimation> animation, PlayMode mode, float startTime,
                                           float weight, std::shared_ptr<TClock> clock)
    : TAnimationInstance(std::move(animation), std::move(clock)), weight_(weight), mode_(mode) {
  TAnimationInstance::SetTime(startTime);
}

float T3dAnimationInstance::GetPlayTime() const {
  const float length = GetAnimation() ? GetAnimation()->GetLength() : 0;
  const float elapsed = GetElapsed();
  if (length <= 0) return 0;
  if (elapsed <= length) return elapsed;
  if (mode_ == PlayMode::kOnce) return length;
  if (mode_ == PlayMode::kLoop) return std::fmod(elapsed, length);
  return length - std::abs(std::fmod(elapsed, 2 * length) - length);
}

}  // namespace FH50
