#pragma once

#include <cstddef>

#include "engine/core/render/vertex.h"

namespace FH50 {

/// Calls `visit(a, b, c)` for each triangle that `count` corners form, with their places in that sequence and all with
/// the same winding. Points and lines form none.
template <typename Visit>
void ForEachTriangle(Primitive primitive, size_t count, const Visit& visit) {
  const size_t step = primitive == Primitive::kTriangleList ? 3 : 1;
  for (size_t i = 0; i + 3 <= count; i += step) {
    switch (primitive) {
      case Primitive::kTriangleList: visit(i, i + 1, i + 2); break;
      case Primitive::kTriangleStrip: visit(i + i % 2, i + 1 - i % 2, i + 2); break;
      case Primitive::kTriangleFan: visit(size_t{0}, i + 1, i + 2); break;
      default: return;
    }
  }
}

}  // namespace FH50
