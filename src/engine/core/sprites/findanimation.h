#pragma once

#include <memory>
#include <optional>

#include "engine/core/base/string.h"
#include "engine/core/sprites/animation.h"

namespace FH50 {

class TKeyFramedAnimation;

/// The animation "file<name>", which the file's options may follow: a timeline of an animated texture or an animation
/// of a model file. Null when there is none. Without `wait`, a model file that is still loading gives a placeholder.
std::shared_ptr<TAnimation> FindAnimation(const TString& name, bool wait);

/// Null when the texture or its timeline does not exist.
std::shared_ptr<TKeyFramedAnimation> GetTimelineOfAnimatedTexture(const TString& textureName,
                                                                  const TString& timelineName, bool wait);

/// The text between the last '<' and the last '>'; empty without a '<'.
TString ExtractAngleName(const TString& name);

/// Stands for an animation of a container that is not loaded yet, and waits for the container when it is first asked
/// anything about the animation.
class TProxyAnimation : public TAnimation {
 public:
  FH50_CLASS(TProxyAnimation, TAnimation);

  /// `name` is the whole "file<name>".
  TProxyAnimation(const TString& name, std::shared_ptr<TAnimationContainer> container);

  /// Null for good when the container fails to load or lacks the animation.
  std::shared_ptr<TAnimation> GetTarget() const override;
  float GetLength() const override;
  bool DoLoad() override;

 private:
  const std::shared_ptr<TAnimationContainer> container_;
  mutable std::optional<std::shared_ptr<TAnimation>> resolved_;
};

}  // namespace FH50
