#pragma once

#include <cstddef>

#include "engine/core/math/color.h"

namespace FH50 {

enum class LockMode { kReadWrite = 0, kReadOnly = 1, kWriteOnly = 2 };

/// Rows of pixels that something else owns, top row first. False when there are none.
struct PixelRows {
  TColor32* pixels = nullptr;
  int pitch = 0;  ///< Pixels from the start of one row to the start of the next.

  explicit operator bool() const { return pixels != nullptr; }
  TColor32* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
  /// The rows whose top-left pixel is our (x, y).
  PixelRows From(int x, int y) const { return {Row(y) + x, pitch}; }
};

/// Copies `width` by `height` pixels from the top-left of `source` to the top-left of `destination`.
void CopyPixelRows(const PixelRows& source, const PixelRows& destination, int width, int height);

}  // namespace FH50
