#pragma once

#include <memory>

#include "engine/core/assets/asset.h"
#include "engine/core/base/string.h"

namespace FhProtoBuf {
class SkeletalAnimation;
}

namespace FH50 {

/// Anything that can be played over time: a timeline of an animated texture, a skeleton's animation, or a placeholder
/// for one of those.
class TAnimation : public TAsset {
 public:
  FH50_CLASS(TAnimation, TAsset);

  explicit TAnimation(const TString& name) : name_(name) {}

  const TString& GetName() const { return name_; }
  /// In seconds.
  virtual float GetLength() const = 0;

  /// The animation that a placeholder stands for; null for every other animation.
  virtual std::shared_ptr<TAnimation> GetTarget() const { return nullptr; }
  /// A placeholder is also of the kind of its target.
  bool IsKindOf(TClassId id) const override;

  /// Stores the animation in a message of a model file, if it is of a kind that such files hold.
  virtual void WriteProto(FhProtoBuf::SkeletalAnimation& /*message*/) const {}

 private:
  TString name_;
};

/// The animation as a `T`, seen through any placeholder; null when it is null or of another class.
template <typename T>
std::shared_ptr<T> ResolveAnimation(const std::shared_ptr<TAnimation>& animation) {
  if (!animation || animation->IsInstanceOf(T::ClassId())) return ClassCast<T>(animation);
  return ResolveAnimation<T>(animation->GetTarget());
}

/// An asset, such as a model file, that holds animations by name.
class TAnimationContainer : public TAsset {
 public:
  FH50_CLASS(TAnimationContainer, TAsset);

  /// Null when there is none of that name.
  virtual std::shared_ptr<TAnimation> GetAnimation(const TString& name) = 0;
};

}  // namespace FH50
