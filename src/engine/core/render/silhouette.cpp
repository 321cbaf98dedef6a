#include "engine/core/render/silhouette.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/render/renderer.h"
#include "engine/core/render/triangles.h"

namespace FH50 {
namespace {

/// Kept from draw to draw, so that outlining allocates nothing once it has met the largest mesh.
struct Buffers {
  std::vector<float> facing;  ///< For each vertex; negative where the surface looks at the eye.
  std::vector<TVertex> outline;
};

Buffers buffers;

/// The line may come no nearer to the eye than this share of its distance.
constexpr float kNearestShare = 0.5f;

}  // namespace

TSilhouette::TSilhouette(float width, const TColor& colour) : width_(width), colour_(colour) {
  const TRenderer& renderer = TRenderer::Instance();
  const TMat4 worldView = renderer.GetWorldTransform() * renderer.GetViewTransform();
  const TRect viewport = renderer.GetViewport();
  eye_ = TVec3() * worldView.Inverse();
  worldViewProjection_ = worldView * renderer.GetProjectionTransform();
  viewportSize_ = {static_cast<float>(viewport.Width()), static_cast<float>(viewport.Height())};
}

void TSilhouette::ReleaseBuffers() { buffers = {}; }

std::span<const TVertex> TSilhouette::Build(std::span<const TNormalVertex> vertices, std::span<const uint16_t> indices,
                                            Primitive primitive) const {
  buffers.facing.clear();
  buffers.outline.clear();
  for (const TNormalVertex& vertex : vertices) {
    buffers.facing.push_back(Dot((vertex.position - eye_).Normalize(), vertex.normal));
  }
  const auto vertexAt = [&](size_t place) -> size_t { return indices.empty() ? place : indices[place]; };
  ForEachTriangle(primitive, indices.empty() ? vertices.size() : indices.size(), [&](size_t a, size_t b, size_t c) {
    AddCrossing(vertices, {vertexAt(a), vertexAt(b), vertexAt(c)});
  });
  return buffers.outline;
}

void TSilhouette::AddCrossing(std::span<const TNormalVertex> vertices, const size_t (&corners)[3]) const {
  if (*std::max_element(corners, std::end(corners)) >= vertices.size()) return;
  // Going round a triangle, the sign changes twice or not at all.
  TVec3 points[2];
  float longestEdge = 0;
  int count = 0;
  for (int edge = 0; edge < 3; ++edge) {
    const size_t a = corners[edge];
    const size_t b = corners[(edge + 1) % 3];
    const float facingA = buffers.facing[a];
    const float facingB = buffers.facing[b];
    if ((facingA < 0) == (facingB < 0)) continue;
    const float share = std::abs(facingA) / (std::abs(facingA) + std::abs(facingB));
    points[count++] = vertices[a].position * (1 - share) + vertices[b].position * share;
    longestEdge = std::max(longestEdge, (vertices[b].position - vertices[a].position).Length());
  }
  if (count == 0) return;
  // The crossings lie on edges that turn away from the eye, up to an edge's length behind the surface that shows
  // there. Moved that far towards the eye they stay where they are on the screen, and that surface no longer hides
  // them, while anything further in front still does.
  for (TVec3& point : points) {
    const TVec3 towardsEye = eye_ - point;
    const float distance = towardsEye.Length();
    if (distance > 0) point += towardsEye * (std::min(longestEdge, distance * kNearestShare) / distance);
  }
  AddQuad(points[0], points[1]);
}

void TSilhouette::AddQuad(const TVec3& from, const TVec3& to) const {
  const TVec4 projectedFrom = TVec4(from, 1) * worldViewProjection_;
  const TVec4 projectedTo = TVec4(to, 1) * worldViewProjection_;
  // What lies behind the eye would be mirrored onto the screen.
  if (projectedFrom.w <= 0 || projectedTo.w <= 0) return;

  // The line keeps the depth of the surface that it traces, so that nearer things hide it.
  const TVec3 start = ToPixels(projectedFrom);
  const TVec3 end = ToPixels(projectedTo);
  const TVec3 side = TVec3(start.y - end.y, end.x - start.x, 0).Normalize() * (width_ / 2);
  for (const TVec3& corner : {start - side, start + side, end + side, start - side, end + side, end - side}) {
    buffers.outline.push_back({corner, colour_, {}});
  }
}

TVec3 TSilhouette::ToPixels(const TVec4& projected) const {
  return {(1 + projected.x / projected.w) / 2 * viewportSize_.x, (1 - projected.y / projected.w) / 2 * viewportSize_.y,
          projected.z / projected.w};
}

}  // namespace FH50
