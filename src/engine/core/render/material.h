#pragma once

#include "engine/core/math/color.h"

namespace FH50 {

/// How a lit surface answers light.
struct TMaterial {
  TColor diffuse;
  TColor ambient;
  TColor specular;
  TColor emissive;
  float power = 0;  ///< Sharpness of the specular highlight.

  bool operator==(const TMaterial&) const = default;
};

}  // namespace FH50
