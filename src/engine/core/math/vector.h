#pragma once

#include <cmath>

namespace FH50 {

inline constexpr float kPi = 3.14159265358979323846f;

template <typename Vector>
Vector& NormalizeVector(Vector& v) {
  const float length = v.Length();
  return length == 0 ? v : v /= length;
}

struct TVec4;

struct TVec2 {
  float x = 0;
  float y = 0;

  constexpr TVec2() = default;
  constexpr TVec2(float x, float y) : x(x), y(y) {}
  constexpr explicit TVec2(const float* pair) : x(pair[0]), y(pair[1]) {}

  constexpr float& operator[](int i) { return i == 0 ? x : y; }
  constexpr float operator[](int i) const { return i == 0 ? x : y; }
  constexpr bool operator==(const TVec2&) const = default;

  constexpr TVec2 operator-() const { return {-x, -y}; }
  constexpr TVec2 operator+(const TVec2& v) const { return {x + v.x, y + v.y}; }
  constexpr TVec2 operator-(const TVec2& v) const { return {x - v.x, y - v.y}; }
  constexpr TVec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr TVec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr TVec2& operator+=(const TVec2& v) { return *this = *this + v; }
  constexpr TVec2& operator-=(const TVec2& v) { return *this = *this - v; }
  constexpr TVec2& operator*=(float s) { return *this = *this * s; }
  constexpr TVec2& operator/=(float s) { return *this = *this / s; }

  constexpr float LengthSquared() const { return x * x + y * y; }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Scales to length 1; the zero vector stays as it is.
  TVec2& Normalize() { return NormalizeVector(*this); }
};

struct TVec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr TVec3() = default;
  constexpr TVec3(float x, float y, float z) : x(x), y(y), z(z) {}
  constexpr TVec3(const TVec2& xy, float z) : x(xy.x), y(xy.y), z(z) {}
  /// Drops w.
  constexpr explicit TVec3(const TVec4& v);

  constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  constexpr bool operator==(const TVec3&) const = default;

  constexpr TVec3 operator-() const { return {-x, -y, -z}; }
  constexpr TVec3 operator+(const TVec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr TVec3 operator-(const TVec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr TVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr TVec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr TVec3& operator+=(const TVec3& v) { return *this = *this + v; }
  constexpr TVec3& operator-=(const TVec3& v) { return *this = *this - v; }
  constexpr TVec3& operator*=(float s) { return *this = *this * s; }
  constexpr TVec3& operator/=(float s) { return *this = *this / s; }

  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Scales to length 1; the zero vector stays as it is.
  TVec3& Normalize() { return NormalizeVector(*this); }
};

/// Also holds quaternions, as (x, y, z, w).
struct TVec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr TVec4() = default;
  constexpr TVec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  constexpr TVec4(const TVec3& xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

  constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  constexpr bool operator==(const TVec4&) const = default;

  constexpr TVec4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr TVec4 operator+(const TVec4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
  constexpr TVec4 operator-(const TVec4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
  constexpr TVec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr TVec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  constexpr TVec4& operator+=(const TVec4& v) { return *this = *this + v; }
  constexpr TVec4& operator-=(const TVec4& v) { return *this = *this - v; }
  constexpr TVec4& operator*=(float s) { return *this = *this * s; }
  constexpr TVec4& operator/=(float s) { return *this = *this / s; }

  constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Scales to length 1; the zero vector stays as it is.
  TVec4& Normalize() { return NormalizeVector(*this); }
};

constexpr TVec3::TVec3(const TVec4& v) : x(v.x), y(v.y), z(v.z) {}

constexpr TVec2 operator*(float s, const TVec2& v) { return v * s; }
constexpr TVec3 operator*(float s, const TVec3& v) { return v * s; }
constexpr TVec4 operator*(float s, const TVec4& v) { return v * s; }

constexpr float Dot(const TVec2& a, const TVec2& b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(const TVec3& a, const TVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(const TVec4& a, const TVec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

constexpr TVec3 Cross(const TVec3& a, const TVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The vector whose dot product with any v is the determinant of the rows v, a, b, c.
constexpr TVec4 Cross4(const TVec4& a, const TVec4& b, const TVec4& c) {
  const TVec3 x(a.x, b.x, c.x), y(a.y, b.y, c.y), z(a.z, b.z, c.z), w(a.w, b.w, c.w);
  return {Dot(y, Cross(z, w)), -Dot(x, Cross(z, w)), Dot(x, Cross(y, w)), -Dot(x, Cross(y, z))};
}

}  // namespace FH50
