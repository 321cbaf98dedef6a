#pragma once

#include <memory>

#include "engine/core/assets/proxy.h"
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

/// Stands for an animation of a container that is not loaded yet. If there turns out to be none, it has no length.
class TProxyAnimation : public TProxy<TAnimation, TAnimationContainer> {
 public:
  FH50_CLASS(TProxyAnimation, TAnimation);

  using TProxy::TProxy;

  float GetLength() const override;
  bool DoLoad() override;

 private:
  std::shared_ptr<TAnimation> FindIn(TAnimationContainer& file, const TString& objectName) const override;
};

}  // namespace FH50
