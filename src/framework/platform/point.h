#pragma once

#include <cstdint>

/// An integer position, offset or size. Coordinates come from content, so sums wrap around instead of overflowing.
struct mtPoint {
  constexpr mtPoint() = default;
  constexpr mtPoint(int pointX, int pointY) : x(pointX), y(pointY) {}

  constexpr mtPoint operator+(const mtPoint& other) const {
    return {static_cast<int>(int64_t{x} + other.x), static_cast<int>(int64_t{y} + other.y)};
  }
  constexpr mtPoint operator-(const mtPoint& other) const {
    return {static_cast<int>(int64_t{x} - other.x), static_cast<int>(int64_t{y} - other.y)};
  }
  constexpr mtPoint& operator+=(const mtPoint& other) { return *this = *this + other; }
  constexpr mtPoint& operator-=(const mtPoint& other) { return *this = *this - other; }
  constexpr bool operator==(const mtPoint&) const = default;

  int x = 0;
  int y = 0;
};
