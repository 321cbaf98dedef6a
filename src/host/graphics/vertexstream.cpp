#include "host/graphics/vertexstream.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

constexpr size_t kUsualCapacity = 2 << 20;

GLenum ModeOf(Primitive primitive) {
  switch (primitive) {
    case Primitive::kPointList: return GL_POINTS;
    case Primitive::kLineList: return GL_LINES;
    case Primitive::kLineStrip: return GL_LINE_STRIP;
    case Primitive::kTriangleStrip: return GL_TRIANGLE_STRIP;
    case Primitive::kTriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

const void* AsPointer(size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

VertexStream::VertexStream() {
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glGenVertexArrays(arrays_.size(), arrays_.data());
  for (const VertexLayout layout : {VertexLayout::kLit, VertexLayout::kColoured, VertexLayout::kScreen}) {
    DescribeLayout(layout);
  }
}

void VertexStream::DescribeLayout(VertexLayout layout) {
  const size_t stride = VertexSize(layout);
  const auto describe = [stride](VertexAttribute attribute, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, stride, AsPointer(offset));
  };
  const size_t texCoordOffset = TexCoordOffset(layout);

  glBindVertexArray(arrays_[static_cast<size_t>(layout)]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
  describe(kPositionAttribute, 3, GL_FLOAT, 0);
  describe(kTexCoordAttribute, 2, GL_FLOAT, texCoordOffset);
  if (layout == VertexLayout::kLit) {
    describe(kNormalAttribute, 3, GL_FLOAT, texCoordOffset - 3 * sizeof(float));
  } else {
    describe(kColourAttribute, GL_BGRA, GL_UNSIGNED_BYTE, ColourOffset(layout));
  }
}

bool VertexStream::Draw(const Geometry& geometry) {
  const size_t stride = VertexSize(geometry.layout);
  const size_t vertexBytes = geometry.vertexCount * stride;
  const size_t bytes = vertexBytes + geometry.indices.size_bytes();

  if (bytes > capacity_) {
    used_ = capacity_ = std::max(kUsualCapacity, bytes);
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  }
  size_t firstVertex = (used_ + stride - 1) / stride;
  if (firstVertex * stride + bytes > capacity_) firstVertex = 0;
  const size_t offset = firstVertex * stride;
  const GLbitfield access =
      offset == 0 ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  auto* mapped = static_cast<uint8_t*>(glMapBufferRange(GL_ARRAY_BUFFER, offset, bytes, GL_MAP_WRITE_BIT | access));
  if (!mapped) {
    capacity_ = 0;
    return false;
  }
  std::memcpy(mapped, geometry.vertices, vertexBytes);
  if (!geometry.indices.empty()) std::memcpy(mapped + vertexBytes, geometry.indices.data(), bytes - vertexBytes);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  used_ = offset + bytes;

  glBindVertexArray(arrays_[static_cast<size_t>(geometry.layout)]);
  if (geometry.indices.empty()) {
    glDrawArrays(ModeOf(geometry.primitive), firstVertex, geometry.vertexCount);
  } else {
    glDrawRangeElementsBaseVertex(ModeOf(geometry.primitive), 0, geometry.vertexCount - 1, geometry.indices.size(),
                                  GL_UNSIGNED_SHORT, AsPointer(offset + vertexBytes), firstVertex);
  }
  return true;
}

}  // namespace host
