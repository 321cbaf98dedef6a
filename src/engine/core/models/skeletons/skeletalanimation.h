#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/models/skeletons/bone.h"
#include "engine/core/sprites/animation.h"

namespace FH50 {

/// An animation that poses bones.
class T3dAnimation : public TAnimation {
 public:
  FH50_CLASS(T3dAnimation, TAnimation);

  using TAnimation::TAnimation;

  /// The pose of the bone with that node name, `time` seconds in; nothing when the animation leaves the bone alone.
  virtual std::optional<TBonePose> Evaluate(const TString& boneName, float time) const = 0;
  /// Keys per second.
  virtual float GetKeyRate() const = 0;
};

/// Evenly spaced keys for each bone. Key k stands at k * duration / `GetKeyCount`, so the last one is reached a step
/// before the end and held. It never changes, and any thread may sample it.
class TSkeletalAnimation : public T3dAnimation {
 public:
  FH50_CLASS(TSkeletalAnimation, T3dAnimation);

  struct TAnimationChannel {
    TString boneName;
    std::vector<TBonePose> keys;
  };

  /// Also registers the animation. A channel with fewer translations or scales than rotations is left out.
  static std::shared_ptr<TSkeletalAnimation> CreateFromMessage(const TString& fileBase,
                                                               const FhProtoBuf::SkeletalAnimation& message);

  /// `duration` is in seconds.
  TSkeletalAnimation(const TString& name, std::vector<TAnimationChannel> channels, float duration);

  /// That of the first channel with more than one key; 0 when there is none.
  int GetKeyCount() const;

  std::optional<TBonePose> Evaluate(const TString& boneName, float time) const override;
  float GetKeyRate() const override;
  float GetLength() const override { return duration_; }
  void WriteProto(FhProtoBuf::SkeletalAnimation& message) const override;
  bool DoLoad() override { return true; }

 private:
  const std::vector<TAnimationChannel> channels_;
  const float duration_;
};

}  // namespace FH50
