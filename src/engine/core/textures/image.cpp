#include "engine/core/textures/image.h"

#include "engine/core/base/log.h"

namespace FH50 {
namespace {

/// 512 MiB: far beyond any real picture, and small enough that a damaged header cannot exhaust the memory.
constexpr int64_t kMaxPixels = int64_t{1} << 27;

}  // namespace

bool Image::Fits(int64_t width, int64_t height, int64_t largestSide) {
  return width > 0 && height > 0 && width <= largestSide && height <= largestSide && width <= kMaxPixels / height;
}

Image Image::Allocate(int64_t width, int64_t height) {
  if (!Fits(width, height, kAnySide)) return {};
  return Adopt(std::calloc(static_cast<size_t>(width * height), sizeof(TColor32)), width, height);
}

Image Image::AllocateForOverwrite(int64_t width, int64_t height) {
  if (!Fits(width, height, kAnySide)) return {};
  return Adopt(std::malloc(static_cast<size_t>(width * height) * sizeof(TColor32)), width, height);
}

Image Image::Adopt(void* pixels, int64_t width, int64_t height) {
  Image image;
  image.pixels_.reset(static_cast<TColor32*>(pixels));
  if (image) {
    image.width_ = static_cast<int>(width);
    image.height_ = static_cast<int>(height);
  }
  return image;
}

bool AdmitClaimedSize(const TString& fileName, int64_t width, int64_t height, int64_t largestSide) {
  if (Image::Fits(width, height, largestSide)) return true;
  LogFormat("ERROR: the picture %s claims to be %dx%d, larger than any texture of it can be", fileName, width, height);
  return false;
}

}  // namespace FH50
