#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/textures/pixels.h"
#include "host/system/closer.h"

namespace FH50 {

/// A picture in ordinary memory: rows top to bottom without gaps. False when it has no pixels.
class Image {
 public:
  /// A transparent black image. False when the size is empty or too large to hold, so it may come from a file.
  static Image Allocate(int64_t width, int64_t height);

  explicit operator bool() const { return pixels_ != nullptr; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  PixelRows GetRows() const { return {pixels_.get(), width_}; }
  TColor32* Row(int y) const { return GetRows().Row(y); }

  bool hasAlpha = false;  ///< Whether the file it came from has an alpha channel.

 private:
  std::unique_ptr<TColor32, host::Closer<std::free>> pixels_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace FH50
