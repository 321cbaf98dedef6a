#pragma once

#include "engine/core/math/color.h"
#include "engine/core/math/vector.h"

namespace FH50 {

enum class TLightType { kDirectional = 0, kPoint = 1, kSpot = 2 };

/// A light of a 3-D scene; by default a white one that shines along +z.
struct TLight {
  /// The square root of the largest float.
  static constexpr float kUnlimitedRange = 1.8446743e19f;

  TLightType type = TLightType::kDirectional;
  TColor diffuse{1.0f, 1.0f, 1.0f, 0.0f};
  TColor specular;
  TColor ambient;
  TVec3 position;
  TVec3 direction{0, 0, 1};
  float range = kUnlimitedRange;
  float attenuation0 = 0;
  float attenuation1 = 0;
  float attenuation2 = 0;
  float theta = 0;  ///< The inner cone of a spot light.
  float phi = 0;    ///< Its outer cone.
  bool enabled = true;

  bool operator==(const TLight&) const = default;
};

}  // namespace FH50
