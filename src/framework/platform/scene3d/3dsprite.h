#pragma once

#include <memory>

#include "framework/platform/scene3d/vec3.h"

class mtI3dAnimData;
class mtI3dModelData;

/// One playing of an animation. It loops, from the moment it is created.
class mtI3dAnimation {
 public:
  virtual ~mtI3dAnimation() = default;
};

/// A model in a 3-D scene. The eye is at the origin and looks along +z; x runs to the right and y downwards.
class mtI3dSprite {
 public:
  virtual ~mtI3dSprite() = default;

  virtual void Update(int /*elapsedMs*/) {}
  virtual void Draw() = 0;
  /// For good, and blended with those that play already.
  virtual void PlayAnimation(const std::shared_ptr<mtI3dAnimation>& animation) = 0;
  /// Makes the three fields take effect.
  virtual void UpdateTransform() = 0;

  mtCVec3 position;
  float scale = 1.0f;
  /// In radians, about x, then y, then z.
  mtCVec3 rotation;
};

std::shared_ptr<mtI3dAnimation> Create3dAnimation(const std::shared_ptr<mtI3dAnimData>& data);
std::shared_ptr<mtI3dSprite> Create3dSprite(const std::shared_ptr<mtI3dModelData>& data);
