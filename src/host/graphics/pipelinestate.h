#pragma once

#include <array>
#include <memory>
#include <optional>

#include "host/graphics/drawstate.h"
#include "host/window/geometry.h"

namespace host {

class GlTexture;

/// How the pixels of a draw are tested and stored.
struct OutputState {
  BlendState blend;
  uint8_t alphaReference = 0;
  DepthState depth;
  std::optional<Rect> scissor;

  bool operator==(const OutputState&) const = default;
};

struct Addressing {
  AddressMode u = AddressMode::kWrap;
  AddressMode v = AddressMode::kWrap;

  bool operator==(const Addressing&) const = default;
};

struct Lighting {
  std::array<Light, kMaxLights> lights;
  std::array<bool, kMaxLights> enabled = {};
  Colour ambient;
  Material material;
  bool specular = false;

  bool operator==(const Lighting&) const = default;
};

/// Every setting of a device, with its default.
struct PipelineState {
  OutputState output;
  Viewport viewport;
  /// Indexed by `Transform`.
  std::array<Matrix, 3> transforms = {kIdentity, kIdentity, kIdentity};
  bool depthClipping = true;
  CullMode cull = CullMode::kNone;
  ShadeMode shade = ShadeMode::kSmooth;
  bool wireframe = false;

  std::shared_ptr<GlTexture> texture;
  AlphaSource alphaSource = AlphaSource::kTextureTimesVertex;
  TextureFilter filter = TextureFilter::kPoint;
  Addressing mainAddressing;
  Addressing rampAddressing;

  Lighting lighting;

  const Matrix& TransformOf(Transform which) const { return transforms[static_cast<size_t>(which)]; }

  /// The same texture object counts as the same, whatever it holds.
  bool operator==(const PipelineState&) const = default;
};

inline constexpr uint32_t kAlphaBits = 0xFF000000;

constexpr Colour UnpackColour(uint32_t argb) {
  const auto channel = [argb](int shift) { return static_cast<float>(argb >> shift & 0xFF) / 255; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace host
