#pragma once

#include <cstdint>

namespace FH50 {

/// A position in pixels.
struct TPoint {
  int32_t x = 0;
  int32_t y = 0;

  constexpr bool operator==(const TPoint&) const = default;
};

/// A rectangle of pixels that includes its left and top edges but not its right and bottom ones.
struct TRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  /// An empty rectangle counts like any other.
  [[nodiscard]] static TRect Union(const TRect& a, const TRect& b);
  /// Comes out inverted when the two lie apart.
  [[nodiscard]] static TRect Intersection(const TRect& a, const TRect& b);

  // Computed in 64 bits, so that coordinates from a file or a script wrap and cannot overflow.
  constexpr int32_t Width() const { return static_cast<int32_t>(int64_t{right} - left); }
  constexpr int32_t Height() const { return static_cast<int32_t>(int64_t{bottom} - top); }
  [[nodiscard]] constexpr TRect Moved(int64_t x, int64_t y) const {
    return {static_cast<int32_t>(left + x), static_cast<int32_t>(top + y), static_cast<int32_t>(right + x),
            static_cast<int32_t>(bottom + y)};
  }

  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr bool Contains(const TRect& other) const {
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
  }
  constexpr bool operator==(const TRect&) const = default;
};

}  // namespace FH50
