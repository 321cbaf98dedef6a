#pragma once

#include <memory>

#include "engine/core/base/list.h"
#include "engine/core/sprites/animationinstance.h"

namespace FH50 {

/// What an animation does once it has reached its end.
enum class PlayMode { kLoop = 0, kOnce = 1, kPingPong = 2 };

/// One playing of a skeleton's animation.
class T3dAnimationInstance : public TAnimationInstance {
 public:
  /// Begins `startTime` seconds into the animation. Without a clock it runs on one of its own.
  static std::shared_ptr<T3dAnimationInstance> Create(std::shared_ptr<TAnimation> animation, PlayMode mode,
                                                      float startTime, float weight, std::shared_ptr<TClock> clock);

  T3dAnimationInstance(std::shared_ptr<TAnimation> animation, PlayMode mode, float startTime, float weight,
                       std::shared_ptr<TClock> clock);

  float GetPlayTime() const override;
  /// Its share in a bone that several instances drive; 0 takes no part.
  float GetWeight() const { return weight_; }

 private:
  const float weight_;
  const PlayMode mode_;
};

/// Instances that play at the same time, blended by their weights.
using T3dAnimationList = TQmLinkList<std::shared_ptr<T3dAnimationInstance>>;

}  // namespace FH50
