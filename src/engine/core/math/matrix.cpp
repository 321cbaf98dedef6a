#include "engine/core/math/matrix.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace FH50 {
namespace {

/// Stands in for the skew of a lens that is shifted by the whole half-width of the view.
constexpr float kFullShiftSkew = -10000;

}  // namespace

TMat3 TMat3::RotationMatrix(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c, s, 0, -s, c, 0, 0, 0, 1};
}

TMat3 TMat3::MultiplyLinear(const TMat3& a, const TMat3& b) {
  const auto linearRow = [&b](const TVec3& row) {
    return TVec3(row.x * b[0].x + row.y * b[1].x, row.x * b[0].y + row.y * b[1].y, 0);
  };
  return {linearRow(a[0]), linearRow(a[1]), a[2]};
}

TMat3 operator*(const TMat3& a, const TMat3& b) { return {a[0] * b, a[1] * b, a[2] * b}; }

bool TMat3::operator==(const TMat3& other) const { return std::equal(rows, std::end(rows), other.rows); }
TMat3& TMat3::operator*=(const TMat3& other) { return *this = *this * other; }
float TMat3::Determinant() const { return Dot(rows[0], Cross(rows[1], rows[2])); }
TMat3& TMat3::Rotate(float angle) { return *this = MultiplyLinear(*this, RotationMatrix(angle)); }
TMat3& TMat3::Scale(float sx, float sy) { return *this = MultiplyLinear(*this, {sx, 0, 0, 0, sy, 0, 0, 0, 1}); }

TMat4::TMat4(const float* entries) {
  for (TVec4& row : rows) {
    row = {entries[0], entries[1], entries[2], entries[3]};
    entries += 4;
  }
}

TVec3 TMat4::TransformPointTransposed(const TMat4& m, const TVec3& point) {
  const TVec4 column(point, 1);
  return {Dot(m[0], column), Dot(m[1], column), Dot(m[2], column)};
}

TMat4 operator*(const TMat4& a, const TMat4& b) { return {a[0] * b, a[1] * b, a[2] * b, a[3] * b}; }

bool TMat4::operator==(const TMat4& other) const { return std::equal(rows, std::end(rows), other.rows); }
TMat4& TMat4::operator*=(const TMat4& other) { return *this = *this * other; }

TMat4& TMat4::operator/=(float divisor) {
  for (TVec4& row : rows) row /= divisor;
  return *this;
}

std::array<float, 16> TMat4::ToArray() const { return std::bit_cast<std::array<float, 16>>(*this); }

TMat4 TMat4::Transpose() const {
  const auto column = [this](int c) { return TVec4(rows[0][c], rows[1][c], rows[2][c], rows[3][c]); };
  return {column(0), column(1), column(2), column(3)};
}

float TMat4::Determinant() const { return Dot(rows[0], Cross4(rows[1], rows[2], rows[3])); }

TMat4 TMat4::Inverse() const {
  const TMat4 cofactors(Cross4(rows[1], rows[2], rows[3]), -Cross4(rows[0], rows[2], rows[3]),
                        Cross4(rows[0], rows[1], rows[3]), -Cross4(rows[0], rows[1], rows[2]));
  const float determinant = Dot(cofactors[0], rows[0]);
  if (determinant == 0) return {};
  return cofactors.Transpose() /= determinant;
}

TMat4& TMat4::Translate(const TVec3& offset) {
  rows[3] += TVec4(offset, 0);
  return *this;
}

TMat4& TMat4::Scale(float sx, float sy, float sz) {
  for (TVec4& row : rows) row = {row.x * sx, row.y * sy, row.z * sz, row.w};
  return *this;
}

TMat4& TMat4::RotateX(float angle) { return RotateAxis({1, 0, 0}, angle); }
TMat4& TMat4::RotateY(float angle) { return RotateAxis({0, 1, 0}, angle); }
TMat4& TMat4::RotateZ(float angle) { return RotateAxis({0, 0, 1}, angle); }

TMat4& TMat4::RotateAxis(const TVec3& unitAxis, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float t = 1 - c;
  const auto [x, y, z] = unitAxis;
  // Equal to t * a * a + c, but exactly 1 along a coordinate axis.
  const auto diagonal = [c](float a) { return a * a + (1 - a * a) * c; };
  return *this *= TMat4({diagonal(x), t * x * y + z * s, t * x * z - y * s, 0},  //
                        {t * x * y - z * s, diagonal(y), t * y * z + x * s, 0},  //
                        {t * x * z + y * s, t * y * z - x * s, diagonal(z), 0},  //
                        {0, 0, 0, 1});
}

TMat4& TMat4::SetOrtho(float left, float right, float bottom, float top, float nearZ, float farZ) {
  rows[0] = {2 / (right - left), 0, 0, 0};
  rows[1] = {0, 2 / (top - bottom), 0, 0};
  rows[2] = {0, 0, 1 / (farZ - nearZ), 0};
  rows[3] = {(left + right) / (left - right), (bottom + top) / (bottom - top), nearZ / (nearZ - farZ), 1};
  return *this;
}

TMat4& TMat4::SetPerspectiveFov(float nearZ, float farZ, float fieldOfView, float aspect) {
  const float cotangent = std::cos(fieldOfView / 2) / std::sin(fieldOfView / 2);
  rows[0] = {cotangent / aspect, 0, 0, 0};
  rows[1] = {0, cotangent, 0, 0};
  rows[2] = {0, 0, farZ / (farZ - nearZ), 1};
  rows[3] = {0, 0, -nearZ * farZ / (farZ - nearZ), 0};
  return *this;
}

TMat4& TMat4::SetPerspectiveFovShifted(float nearZ, float farZ, float fieldOfView, float aspect, const TVec2& shift) {
  SetPerspectiveFov(nearZ, farZ, fieldOfView, aspect);
  const TVec2 skew(shift.x, -shift.y);
  for (int axis = 0; axis < 2; ++axis) {
    const float remaining = 1 - std::abs(shift[axis]);
    if (remaining != 0) rows[axis][axis] /= remaining;
    rows[2][axis] = remaining != 0 ? skew[axis] / remaining : kFullShiftSkew;
  }
  return *this;
}

}  // namespace FH50
