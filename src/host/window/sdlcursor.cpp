#include "host/window/sdlcursor.h"

#include <algorithm>
#include <utility>

namespace host {
namespace {

SdlPicture NewPicture(Size size) {
  return SdlPicture(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

SdlPicture ToSdlPicture(const Image& image) {
  const auto [width, height] = image.size;
  if (width <= 0 || height <= 0 || std::ssize(image.pixels) < int64_t{width} * height) return nullptr;
  SdlPicture picture = NewPicture(image.size);
  if (picture) {
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), width * sizeof(uint32_t),
                      SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch);
  }
  return picture;
}

void SdlCursor::SetImage(const Image& image, Point hotSpot) {
  picture_ = ToSdlPicture(image);
  hotSpot_ = hotSpot;
  Install();
}

void SdlCursor::SetScale(double scale) {
  if (std::exchange(scale_, scale) != scale) Install();
}

void SdlCursor::Install() {
  SDL_Cursor* cursor = nullptr;
  if (picture_) {
    const auto scaled = [this](int length) { return static_cast<int>(length * scale_); };
    const SdlPicture shown = NewPicture({std::max(scaled(picture_->w), 1), std::max(scaled(picture_->h), 1)});
    if (shown && SDL_SoftStretchLinear(picture_.get(), nullptr, shown.get(), nullptr) == 0) {
      cursor = SDL_CreateColorCursor(shown.get(), scaled(std::clamp(hotSpot_.x, 0, picture_->w - 1)),
                                     scaled(std::clamp(hotSpot_.y, 0, picture_->h - 1)));
    }
  }
  if (cursor) SDL_SetCursor(cursor);
  // Freeing the cursor in use brings the arrow back.
  cursor_.reset(cursor);
}

}  // namespace host
