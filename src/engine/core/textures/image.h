#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/core/base/string.h"
#include "engine/core/textures/pixels.h"
#include "host/system/closer.h"

namespace FH50 {

/// The longest side of a picture that can be drawn.
constexpr int MaxTextureSize = 2048;
/// For a picture that is only a source of pixels: its pixels are limited, not its sides.
constexpr int kAnySide = std::numeric_limits<int>::max();

/// A picture in ordinary memory: rows top to bottom without gaps. False when it has no pixels.
class Image {
 public:
  /// A transparent black image. False when the size is empty or too large to hold, so it may come from a file.
  static Image Allocate(int64_t width, int64_t height);
  /// As Allocate, but the pixels are whatever the memory held: for a reader that writes every row before the image is
  /// used, and so need not pay for clearing a large picture first.
  static Image AllocateForOverwrite(int64_t width, int64_t height);
  /// Whether Allocate could give a picture of this size, with no side longer than `largestSide`.
  static bool Fits(int64_t width, int64_t height, int64_t largestSide);

  explicit operator bool() const { return pixels_ != nullptr; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  PixelRows GetRows() const { return {pixels_.get(), width_}; }
  TColor32* Row(int y) const { return GetRows().Row(y); }

  bool hasAlpha = false;  ///< Whether the file it came from has an alpha channel.

 private:
  static Image Adopt(void* pixels, int64_t width, int64_t height);

  std::unique_ptr<TColor32, host::Closer<std::free>> pixels_;
  int width_ = 0;
  int height_ = 0;
};

/// Whether a file that claims a picture of this size may be read on. A reader asks it of the size in a header before
/// it reserves anything, so that a small damaged file cannot cost the memory of a picture that no texture could hold.
/// Logs a refusal, naming the file.
bool AdmitClaimedSize(const TString& fileName, int64_t width, int64_t height, int64_t largestSide);

}  // namespace FH50
