#pragma once

#include <cstdint>
#include <span>

#include "engine/core/math/matrix.h"
#include "engine/core/render/vertex.h"

namespace FH50 {

/// Traces the line along which a surface turns away from the eye, as the renderer's transforms and viewport stood when
/// it was constructed. Main thread only.
class TSilhouette {
 public:
  /// `width` is in pixels.
  TSilhouette(float width, const TColor& colour);

  /// A triangle list in pixels of the viewport, at the projected depth: one quad for each triangle that the line
  /// crosses. Without `indices` the vertices are taken in order. The result is good until any silhouette builds again.
  std::span<const TVertex> Build(std::span<const TNormalVertex> vertices, std::span<const uint16_t> indices,
                                 Primitive primitive = Primitive::kTriangleList) const;

  /// Frees the buffers that all silhouettes share.
  static void ReleaseBuffers();

 private:
  void AddCrossing(std::span<const TNormalVertex> vertices, const size_t (&corners)[3]) const;
  void AddQuad(const TVec3& from, const TVec3& to) const;
  /// With the projected depth.
  TVec3 ToPixels(const TVec4& projected) const;

  float width_;
  TColor32 colour_;
  TVec3 eye_;  ///< In the space of the vertices.
  TMat4 worldViewProjection_;
  TVec2 viewportSize_;
};

}  // namespace FH50
