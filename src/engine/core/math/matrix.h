#pragma once

#include <array>

#include "engine/core/math/vector.h"

// Points are row vectors and transform as p * M, so the translation is the last row and in A * B it is A that applies
// first. Angles are in radians, and a positive one turns +x towards +y, +y towards +z and +z towards +x. An entry is
// m[row][column]. A new matrix is the identity.

namespace FH50 {

/// An affine transform of the plane.
struct TMat3 {
  TVec3 rows[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  constexpr TMat3() = default;
  constexpr TMat3(const TVec3& r0, const TVec3& r1, const TVec3& r2) : rows{r0, r1, r2} {}
  constexpr TMat3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
      : rows{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}

  static TMat3 RotationMatrix(float angle);
  /// The product of the two linear parts, with the translation of `a`.
  static TMat3 MultiplyLinear(const TMat3& a, const TMat3& b);

  constexpr TVec3& operator[](int row) { return rows[row]; }
  constexpr const TVec3& operator[](int row) const { return rows[row]; }
  bool operator==(const TMat3& other) const;
  TMat3& operator*=(const TMat3& other);

  void SetIdentity() { *this = TMat3(); }
  float Determinant() const;

  // These act on the linear part only: the translation stays where it is.
  TMat3& Rotate(float angle);
  TMat3& Scale(float sx, float sy);
  TMat3& ScaleUniform(float s) { return Scale(s, s); }
};

TMat3 operator*(const TMat3& a, const TMat3& b);

constexpr TVec3 operator*(const TVec3& v, const TMat3& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }

/// Transforms a point, translation included.
constexpr TVec2 operator*(const TVec2& p, const TMat3& m) {
  return {p.x * m[0].x + p.y * m[1].x + m[2].x, p.x * m[0].y + p.y * m[1].y + m[2].y};
}

/// A transform or projection of space. Projections are left-handed, with depth from 0 to 1.
struct TMat4 {
  TVec4 rows[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  constexpr TMat4() = default;
  constexpr TMat4(const TVec4& r0, const TVec4& r1, const TVec4& r2, const TVec4& r3) : rows{r0, r1, r2, r3} {}
  constexpr TMat4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
                  float m21, float m22, float m23, float m30, float m31, float m32, float m33)
      : rows{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}
  /// Sixteen floats, row by row.
  explicit TMat4(const float* entries);

  /// Transforms a point by a matrix in column-vector form, whose translation is its last column.
  static TVec3 TransformPointTransposed(const TMat4& m, const TVec3& point);

  constexpr TVec4& operator[](int row) { return rows[row]; }
  constexpr const TVec4& operator[](int row) const { return rows[row]; }
  bool operator==(const TMat4& other) const;
  TMat4& operator*=(const TMat4& other);
  TMat4& operator/=(float divisor);

  /// The entries, row by row.
  std::array<float, 16> ToArray() const;
  [[nodiscard]] TMat4 Transpose() const;
  /// The identity when there is no inverse.
  [[nodiscard]] TMat4 Inverse() const;
  float Determinant() const;

  void SetIdentity() { *this = TMat4(); }

  // Each applies after what the matrix already does, so it also moves the translation.
  TMat4& Translate(const TVec3& offset);
  TMat4& Scale(float sx, float sy, float sz);
  TMat4& RotateX(float angle);
  TMat4& RotateY(float angle);
  TMat4& RotateZ(float angle);
  TMat4& RotateAxis(const TVec3& unitAxis, float angle);

  // Each replaces the whole matrix. The field of view is the vertical one.
  TMat4& SetOrtho(float left, float right, float bottom, float top, float nearZ, float farZ);
  TMat4& SetPerspectiveFov(float nearZ, float farZ, float fieldOfView, float aspect);
  TMat4& SetPerspectiveFovShifted(float nearZ, float farZ, float fieldOfView, float aspect, const TVec2& shift);
};

inline constexpr TMat4 kIdentityMat4;

TMat4 operator*(const TMat4& a, const TMat4& b);

constexpr TVec4 operator*(const TVec4& v, const TMat4& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w; }

/// Transforms a point, translation included, without dividing by w.
constexpr TVec3 operator*(const TVec3& p, const TMat4& m) { return TVec3(TVec4(p, 1) * m); }

}  // namespace FH50
