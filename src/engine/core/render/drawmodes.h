#pragma once

#include <cstdint>

// The drawing states that effects choose from. Scripts and model files see these numbers.

namespace FH50 {

/// How a drawn pixel (source) combines with the one already there (destination).
enum class BlendMode : int32_t {
  kUnspecified = -1,         ///< In a `TDrawSpec`: keep the parent's or the effect's mode.
  kBlendNormal = 0,          ///< Alpha blending.
  kBlendOpaque = 1,          ///< No blending.
  kBlendAdditiveAlpha = 2,   ///< The source, scaled by its alpha, is added.
  kBlendSubtractive = 3,     ///< The destination is darkened by the source colour.
  kBlendMultiplicative = 4,  ///< The destination is multiplied by the source colour.
  kCopy = 5,                 ///< The source replaces the colour, and the alpha if that is written.
  kAlphaAccumulate = 6,      ///< Alpha adds up; the colour is blended if it is written.
};

/// Which triangles are dropped, by their winding on the screen.
enum class CullMode : int32_t { kUnspecified = -1, kNone = 1, kClockwise = 2, kCounterClockwise = 3 };

/// How lit geometry is shaded.
enum class ShadeMode : int32_t { kUnspecified = -1, kFlat = 1, kGouraud = 2, kToon = 3, kWireframe = 4 };

enum class TextureFilter : int32_t { kUnspecified = -1, kPoint = 0, kLinear = 1 };

/// What lies outside texture coordinates 0 to 1. An unspecified mode clamps.
enum class AddressMode : int32_t { kUnspecified = -1, kClamp = 0, kWrap = 1, kMirror = 2 };

}  // namespace FH50
