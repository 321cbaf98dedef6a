#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/math/color.h"
#include "engine/core/math/vector.h"

namespace FH50 {

enum class Primitive : int32_t {
  kPointList = 1,
  kLineList = 2,
  kLineStrip = 3,
  kTriangleList = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
};

/// A vertex that the scene's lights colour.
struct TNormalVertex {
  TVec3 position;
  TVec3 normal;
  TVec2 uv;
};

/// A vertex with a colour of its own; transparent black until one is given.
struct TVertex {
  TVec3 position;
  TColor32 colour;
  TVec2 uv;
};

/// A vertex given in pixels of the target. Neither the transforms nor the viewport move it.
struct TScreenVertex {
  TVec3 position;
  float rhw = 0;  ///< 1 / w.
  TColor32 colour;
  TVec2 uv;
};

enum class VertexType : int32_t {
  kLit = 0,     ///< `TNormalVertex`
  kUnlit = 1,   ///< `TVertex` of a 3-D mesh
  k2d = 2,      ///< `TVertex` of 2-D drawing; a fan of four is batched as a quad
  kScreen = 3,  ///< `TScreenVertex`
  kNone = 4,
};

/// The size in bytes of one vertex.
constexpr size_t VertexStrideOfType(VertexType type) {
  switch (type) {
    case VertexType::kUnlit:
    case VertexType::k2d: return sizeof(TVertex);
    case VertexType::kScreen: return sizeof(TScreenVertex);
    default: return sizeof(TNormalVertex);
  }
}

/// Refers to vertices of any one type, which it does not own.
class TVertexArrayRef {
 public:
  /// Refers to nothing.
  TVertexArrayRef() = default;

  static TVertexArrayRef FromType0(const TNormalVertex* vertices, size_t count) {
    return {VertexType::kLit, vertices, count};
  }
  static TVertexArrayRef FromType1(const TVertex* vertices, size_t count) {
    return {VertexType::kUnlit, vertices, count};
  }
  static TVertexArrayRef FromType2(const TVertex* vertices, size_t count) { return {VertexType::k2d, vertices, count}; }
  static TVertexArrayRef FromType3(const TScreenVertex* vertices, size_t count) {
    return {VertexType::kScreen, vertices, count};
  }
  /// As many vertices of the same type as `other` has, somewhere else.
  static TVertexArrayRef WithVertices(const TVertexArrayRef& other, const void* vertices) {
    return {other.type_, vertices, other.count_};
  }

  VertexType GetType() const { return type_; }
  const void* GetVertices() const { return vertices_; }
  size_t GetCount() const { return count_; }
  void SetCount(size_t count) { count_ = count; }
  size_t GetByteSize() const { return count_ * VertexStrideOfType(type_); }

 private:
  TVertexArrayRef(VertexType type, const void* vertices, size_t count)
      : type_(type), vertices_(vertices), count_(count) {}

  VertexType type_ = VertexType::kNone;
  const void* vertices_ = nullptr;
  size_t count_ = 0;
};

}  // namespace FH50
