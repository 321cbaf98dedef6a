#pragma once

namespace host {

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

/// Pixels from (x, y), the top left corner.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

/// The largest rectangle of the picture's shape that fits `area`, centred in it.
Rect FitPicture(Size picture, Size area);

}  // namespace host
