#include "host/graphics/vertexsurvey.h"

#include <cstring>

#include "host/graphics/vertexstream.h"

namespace host {
namespace {

struct Pair {
  float x, y;
};

template <typename Field>
Field Read(const Geometry& geometry, size_t vertex, size_t offset) {
  Field field;
  std::memcpy(&field, static_cast<const uint8_t*>(geometry.vertices) + vertex * VertexSize(geometry.layout) + offset,
              sizeof field);
  return field;
}

}  // namespace

std::optional<uint32_t> CommonColour(const Geometry& geometry) {
  if (geometry.layout == VertexLayout::kLit) return std::nullopt;
  const auto colourOf = [&](size_t vertex) { return Read<uint32_t>(geometry, vertex, ColourOffset(geometry.layout)); };
  const uint32_t first = colourOf(0);
  for (size_t vertex = 1; vertex < geometry.vertexCount; ++vertex) {
    if (colourOf(vertex) != first) return std::nullopt;
  }
  return first;
}

bool IsUpright(const Geometry& geometry) {
  if (geometry.primitive != Primitive::kTriangleList || !geometry.indices.empty()) return false;
  const auto isUprightEdge = [&](size_t from, size_t to) {
    const size_t uvOffset = TexCoordOffset(geometry.layout);
    const Pair start = Read<Pair>(geometry, from, 0), end = Read<Pair>(geometry, to, 0);
    const Pair startUv = Read<Pair>(geometry, from, uvOffset), endUv = Read<Pair>(geometry, to, uvOffset);
    return (start.x < end.x) == (startUv.x < endUv.x) && (start.y < end.y) == (startUv.y < endUv.y);
  };
  for (size_t first = 0; first + 2 < geometry.vertexCount; first += 3) {
    if (!isUprightEdge(first, first + 1) || !isUprightEdge(first + 1, first + 2)) return false;
  }
  return true;
}

}  // namespace host
