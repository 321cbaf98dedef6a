#pragma once

#include <memory>

#include "engine/core/math/light.h"
#include "framework/platform/scene3d/vec3.h"

class mtIColour;

/// A light of a 3-D scene. A new one is ambient and black.
class mtI3dLight {
 public:
  enum class Kind { kAmbient = 0, kDirectional = 1 };

  virtual ~mtI3dLight() = default;

  /// `direction` is the way the light travels, with y upwards; its length does not matter.
  virtual void SetDirectional(const std::shared_ptr<mtIColour>& colour, const mtCVec3& direction) = 0;
  virtual void SetAmbient(const std::shared_ptr<mtIColour>& colour) = 0;

  // For the renderer.
  virtual Kind GetKind() const = 0;
  virtual const FH50::TLight& GetLightRecord() const = 0;
};

std::shared_ptr<mtI3dLight> Create3dLight();
