#pragma once

#include <memory>

#include "framework/core/gui/windowelement.h"

class mtIAnimatingSprite;

/// Plays a frame animation.
class mtCAnimatedPanel : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "AnimatedPanel";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCAnimatedPanel>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  /// Plays an animation description from its first frame, in place of the current one.
  void SetScript(const TString& animationName);

 private:
  std::shared_ptr<mtIAnimatingSprite> animationSprite_;
  mtStereoPlacement stereo_;
};
