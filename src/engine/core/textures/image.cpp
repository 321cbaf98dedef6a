#include "engine/core/textures/image.h"

namespace FH50 {
namespace {

/// 512 MiB: far beyond any real picture, and small enough that a damaged header cannot exhaust the memory.
constexpr int64_t kMaxPixels = int64_t{1} << 27;

}  // namespace

Image Image::Allocate(int64_t width, int64_t height) {
  Image image;
  if (width <= 0 || height <= 0 || width > kMaxPixels / height) return image;
  image.pixels_.reset(static_cast<TColor32*>(std::calloc(static_cast<size_t>(width * height), sizeof(TColor32))));
  if (image) {
    image.width_ = static_cast<int>(width);
    image.height_ = static_cast<int>(height);
  }
  return image;
}

}  // namespace FH50
