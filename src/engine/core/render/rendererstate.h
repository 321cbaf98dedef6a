#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math/light.h"
#include "engine/core/render/drawmodes.h"
#include "engine/core/render/material.h"

namespace FH50 {

class TTexture;

/// A complete drawing state. Effects write what they want into the requested record; before each draw
/// the device side sends what differs from its record of the applied state.
///
/// An empty or unspecified field is unknown, as all are in a new record.
struct TRendererState {
  static constexpr size_t kTextureStages = 8;
  static constexpr float kUnknownAmbientAlpha = -1;
  static constexpr float kUnknownMaterialAlpha = -100;

  struct AddressModes {
    AddressMode u = AddressMode::kUnspecified;
    AddressMode v = AddressMode::kUnspecified;
    bool operator==(const AddressModes&) const = default;
  };

  TRendererState() { Invalidate(); }

  /// Makes every field unknown, so that no real value equals it.
  void Invalidate();

  /// Stores light `index`; a shorter list first grows with default lights.
  void SetLight(size_t index, const TLight& light);

  ShadeMode shadeMode;
  BlendMode blendMode;
  TextureFilter textureFilter;
  std::array<AddressModes, kTextureStages> addressModes;
  CullMode cullMode;
  std::shared_ptr<TTexture> texture;  ///< Empty draws untextured.
  std::optional<bool> depthWrite;
  std::optional<bool> depthTest;
  std::optional<bool> colourWrite;
  std::optional<bool> alphaWrite;
  std::optional<uint8_t> alphaTestRef;      ///< Pixels with less alpha are dropped; 0 turns the test off.
  std::shared_ptr<TTexture> secondTexture;  ///< The lighting ramp of toon shading.
  std::vector<TLight> lights;
  TColor ambient;
  TMaterial material;
};

}  // namespace FH50
