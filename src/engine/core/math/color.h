#pragma once

#include <cstdint>

namespace FH50 {

struct TColor32;

/// A colour whose components nominally run from 0 to 1.
struct TColor {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr TColor() = default;
  constexpr TColor(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
  /// Integers run from 0 to 255: white is (255, 255, 255, 255) or (1.0f, 1.0f, 1.0f, 1.0f).
  constexpr TColor(int r, int g, int b, int a) : r(FromByte(r)), g(FromByte(g)), b(FromByte(b)), a(FromByte(a)) {}

  static constexpr TColor FromColor32(TColor32 color);
  /// The hue is a fraction of a turn. Nothing is clamped.
  static TColor FromHSL(float hue, float saturation, float lightness, float alpha);

  constexpr bool operator==(const TColor&) const = default;

 private:
  static constexpr float FromByte(int value) { return static_cast<float>(static_cast<uint32_t>(value)) / 255.0f; }
};

/// A colour packed as 0xAARRGGBB.
struct TColor32 {
  uint32_t argb = 0;

  constexpr TColor32() = default;
  constexpr explicit TColor32(uint32_t argb) : argb(argb) {}
  constexpr TColor32(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
      : argb(uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | uint32_t{b}) {}
  /// Truncates and does not clamp: a component above 1 spills into the next byte up.
  explicit TColor32(const TColor& color);

  constexpr uint8_t GetA() const { return static_cast<uint8_t>(argb >> 24); }
  constexpr uint8_t GetR() const { return static_cast<uint8_t>(argb >> 16); }
  constexpr uint8_t GetG() const { return static_cast<uint8_t>(argb >> 8); }
  constexpr uint8_t GetB() const { return static_cast<uint8_t>(argb); }
  constexpr void SetA(uint8_t alpha) { *this = TColor32(GetR(), GetG(), GetB(), alpha); }

  constexpr bool operator==(const TColor32&) const = default;
};

constexpr TColor TColor::FromColor32(TColor32 color) {
  return {color.GetR(), color.GetG(), color.GetB(), color.GetA()};
}

}  // namespace FH50
