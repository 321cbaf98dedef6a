#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace FH50 {

/// Truncates towards zero like a cast, but is defined for every value: what does not fit becomes the nearest limit,
/// and NaN becomes 0.
template <typename Integer>
constexpr Integer SaturateTo(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(value);
}

constexpr int32_t TruncateToInt(double value) { return SaturateTo<int32_t>(value); }
/// Halves round away from zero.
inline int32_t RoundToInt(double value) { return TruncateToInt(std::round(value)); }

}  // namespace FH50
