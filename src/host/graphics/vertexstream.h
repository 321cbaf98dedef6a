#pragma once

#include <epoxy/gl.h>

#include <array>

#include "host/graphics/device.h"

namespace host {

/// The locations of the shaders' inputs.
enum VertexAttribute : GLuint { kPositionAttribute, kColourAttribute, kNormalAttribute, kTexCoordAttribute };

/// Every layout begins with x, y, z and ends with u, v; the normal or the colour comes just before those.
constexpr size_t TexCoordOffset(VertexLayout layout) { return VertexSize(layout) - 2 * sizeof(float); }
constexpr size_t ColourOffset(VertexLayout layout) { return TexCoordOffset(layout) - sizeof(uint32_t); }

/// Carries all vertices and indices through one buffer, which starts afresh when it is full so that a write never waits
/// for an earlier draw. Its OpenGL objects go with the context.
class VertexStream {
 public:
  VertexStream();

  /// Draws with the program and the state that are set. False when the buffer cannot be had.
  bool Draw(const Geometry& geometry);

 private:
  void DescribeLayout(VertexLayout layout);

  GLuint buffer_ = 0;
  /// Indexed by `VertexLayout`.
  std::array<GLuint, 3> arrays_ = {};
  size_t capacity_ = 0;
  size_t used_ = 0;
};

}  // namespace host
