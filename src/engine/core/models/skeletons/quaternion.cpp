#include "engine/core/models/skeletons/quaternion.h"

#include <cmath>

namespace FH50 {
namespace {

constexpr float kDeterminantTolerance = 0.01f;
/// From here on the sine of the angle is too small to divide by.
constexpr float kNearlyParallelCosine = 0.99f;

TMat4 RotationPartOf(TMat4 m) {
  SetColumn(m, kTranslationColumn, {});
  if (std::abs(m.Determinant() - 1) <= kDeterminantTolerance) return m;
  const TVec3 x = TVec3(m[0]).Normalize();
  const TVec3 z = Cross(x, TVec3(m[1])).Normalize();
  return {{x, 0}, {Cross(z, x), 0}, {z, 0}, m[3]};
}

}  // namespace

TMat4 QuatToMatrix(const TVec4& quaternion) {
  const auto [x, y, z, w] = quaternion;
  return {{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0},
          {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0},
          {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0},
          {0, 0, 0, 1}};
}

TVec4 QuatFromMatrix(const TMat4& matrix) {
  const TMat4 m = RotationPartOf(matrix);
  // Four times each product of two components. Dividing by the largest component keeps the result accurate.
  const float xw = m[1][2] - m[2][1], yw = m[2][0] - m[0][2], zw = m[0][1] - m[1][0];
  const float xy = m[1][0] + m[0][1], xz = m[2][0] + m[0][2], yz = m[2][1] + m[1][2];

  if (const float trace = m[0][0] + m[1][1] + m[2][2]; trace > 0) {
    const float s = 2 * std::sqrt(1 + trace);
    return {xw / s, yw / s, zw / s, s / 4};
  }
  if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const float s = 2 * std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]);
    return {s / 4, xy / s, xz / s, xw / s};
  }
  if (m[1][1] > m[2][2]) {
    const float s = 2 * std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]);
    return {xy / s, s / 4, yz / s, yw / s};
  }
  const float s = 2 * std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]);
  return {xz / s, yz / s, s / 4, zw / s};
}

TVec4 QuatSlerp(const TVec4& a, TVec4 b, float t) {
  if (Dot(a, b) < 0) b = -b;
  const float cosine = Dot(a, b);
  if (cosine >= kNearlyParallelCosine) return (a * (1 - t) + b * t).Normalize();
  const float angle = std::acos(cosine);
  return (a * std::sin((1 - t) * angle) + b * std::sin(t * angle)) / std::sin(angle);
}

}  // namespace FH50
