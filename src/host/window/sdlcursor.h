#pragma once

#include <SDL.h>

#include <memory>

#include "host/system/closer.h"
#include "host/window/window.h"

namespace host {

using SdlPicture = std::unique_ptr<SDL_Surface, Closer<SDL_FreeSurface>>;

/// A copy of the image; null for an empty one.
SdlPicture ToSdlPicture(const Image& image);

/// The pointer's image, kept at the scale of the window's picture.
class SdlCursor {
 public:
  void SetImage(const Image& image, Point hotSpot);
  void SetScale(double scale);

 private:
  void Install();

  SdlPicture picture_;
  Point hotSpot_;
  double scale_ = 1;
  std::unique_ptr<SDL_Cursor, Closer<SDL_FreeCursor>> cursor_;
};

}  // namespace host
