#include "host/window/geometry.h"

#include <algorithm>
#include <cmath>

namespace host {

Rect FitPicture(Size picture, Size area) {
  if (picture.width <= 0 || picture.height <= 0) return {0, 0, area.width, area.height};
  const double scale = std::min(1.0 * area.width / picture.width, 1.0 * area.height / picture.height);
  const int width = static_cast<int>(std::lround(picture.width * scale));
  const int height = static_cast<int>(std::lround(picture.height * scale));
  return {(area.width - width) / 2, (area.height - height) / 2, width, height};
}

}  // namespace host
