#pragma once

#include <optional>
#include <vector>

namespace fontconverter {

/// In the steps that the font file stores, with y pointing down.
struct Point {
  double x = 0;
  double y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }

/// A line, or a quadratic curve when it has a control point.
struct Segment {
  std::optional<Point> control;
  Point end;
};

/// A closed path: the last segment ends at `start`.
struct Contour {
  Point start;
  std::vector<Segment> segments;
};

struct Glyph {
  char32_t code = 0;
  double advance = 0;
  std::vector<Contour> contours;
};

}  // namespace fontconverter
