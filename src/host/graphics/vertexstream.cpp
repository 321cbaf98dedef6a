#include "host/graphics/vertexstream.h"

namespace host {
namespace {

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
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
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
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  describe(kPositionAttribute, 3, GL_FLOAT, 0);
  describe(kTexCoordAttribute, 2, GL_FLOAT, texCoordOffset);
  if (layout == VertexLayout::kLit) {
    describe(kNormalAttribute, 3, GL_FLOAT, texCoordOffset - 3 * sizeof(float));
  } else {
    describe(kColourAttribute, GL_BGRA, GL_UNSIGNED_BYTE, ColourOffset(layout));
  }
}

bool VertexStream::Draw(const Geometry& geometry) {
  const GLenum mode = ModeOf(geometry.primitive);
  glBindVertexArray(arrays_[static_cast<size_t>(geometry.layout)]);
  glBufferData(GL_ARRAY_BUFFER, geometry.vertexCount * VertexSize(geometry.layout), geometry.vertices, GL_STREAM_DRAW);
  if (geometry.indices.empty()) {
    glDrawArrays(mode, 0, geometry.vertexCount);
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, geometry.indices.size_bytes(), geometry.indices.data(), GL_STREAM_DRAW);
    glDrawRangeElements(mode, 0, geometry.vertexCount - 1, geometry.indices.size(), GL_UNSIGNED_SHORT, nullptr);
  }
  return glGetError() != GL_OUT_OF_MEMORY;
}

}  // namespace host
