#include "engine/core/render/quad.h"

#include "engine/core/math/convert.h"

namespace FH50 {
namespace {

constexpr float kQuadDepth = 0.1f;

uint8_t LowByte(float channel) { return static_cast<uint8_t>(TruncateToInt(channel * 255)); }

}  // namespace

QuadVertices BuildQuadVertices(const QuadCorners& corners, const UVRect& uv, float alpha, const TColor& colour) {
  const TColor32 packed(LowByte(colour.r), LowByte(colour.g), LowByte(colour.b), SaturateTo<uint8_t>(alpha * 255));
  return {{
      {{corners[0], kQuadDepth}, packed, {uv.min.x, uv.min.y}},
      {{corners[1], kQuadDepth}, packed, {uv.max.x, uv.min.y}},
      {{corners[2], kQuadDepth}, packed, {uv.max.x, uv.max.y}},
      {{corners[3], kQuadDepth}, packed, {uv.min.x, uv.max.y}},
  }};
}

QuadVertices BuildTransformedQuadVertices(const TVec2& origin, QuadCorners& corners, const UVRect& uv,
                                          const TMat3& transform, float alpha, const TColor& colour) {
  QuadCorners placed;
  for (size_t i = 0; i < corners.size(); ++i) {
    corners[i] = corners[i] * transform;
    placed[i] = corners[i] + origin;
  }
  return BuildQuadVertices(placed, uv, alpha, colour);
}

}  // namespace FH50
