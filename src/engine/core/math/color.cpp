#include "engine/core/math/color.h"

#include "engine/core/math/convert.h"

namespace FH50 {
namespace {

constexpr float kThird = 1.0f / 3.0f;
constexpr float kSixth = 1.0f / 6.0f;
constexpr float kTwoThirds = 2.0f / 3.0f;

float ChannelAtHue(float low, float high, float hue) {
  if (hue < 0) {
    hue += 1;
  } else if (hue > 1) {
    hue -= 1;
  }
  if (hue < kSixth) return low + (high - low) * 6 * hue;
  if (hue < 0.5f) return high;
  if (hue < kTwoThirds) return low + (high - low) * (kTwoThirds - hue) * 6;
  return low;
}

uint32_t Scaled(float component) { return static_cast<uint32_t>(TruncateToInt(component * 255.0f)); }

}  // namespace

TColor TColor::FromHSL(float hue, float saturation, float lightness, float alpha) {
  const float high = lightness < 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const float low = 2 * lightness - high;
  return {ChannelAtHue(low, high, hue + kThird), ChannelAtHue(low, high, hue), ChannelAtHue(low, high, hue - kThird),
          alpha};
}

TColor32::TColor32(const TColor& color)
    : argb(Scaled(color.a) << 24 | Scaled(color.r) << 16 | Scaled(color.g) << 8 | Scaled(color.b)) {}

}  // namespace FH50
