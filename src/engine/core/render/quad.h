#pragma once

#include <array>

#include "engine/core/math/matrix.h"
#include "engine/core/render/vertex.h"

namespace FH50 {

/// The corners that show a picture's top-left, top-right, bottom-right and bottom-left.
using QuadCorners = std::array<TVec2, 4>;

/// A quad in the order of `QuadCorners`, to be drawn as a triangle fan.
using QuadVertices = std::array<TVertex, 4>;

/// A rectangle of texture coordinates; by default the whole picture.
struct UVRect {
  TVec2 min{0, 0};
  TVec2 max{1, 1};
};

/// Builds a tinted quad. `alpha` is clamped to 0..1 and replaces the alpha of `colour`.
QuadVertices BuildQuadVertices(const QuadCorners& corners, const UVRect& uv, float alpha, const TColor& colour);

/// Takes `corners` through `transform`, in place, and builds the quad there, moved by `origin`.
QuadVertices BuildTransformedQuadVertices(const TVec2& origin, QuadCorners& corners, const UVRect& uv,
                                          const TMat3& transform, float alpha, const TColor& colour);

}  // namespace FH50
