#include "engine/core/textures/pixels.h"

#include <algorithm>

namespace FH50 {

void CopyPixelRows(const PixelRows& source, const PixelRows& destination, int width, int height) {
  for (int y = 0; y < height; ++y) std::copy_n(source.Row(y), width, destination.Row(y));
}

}  // namespace FH50
