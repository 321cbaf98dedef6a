#pragma once

#include <memory>
#include <optional>

#include "engine/core/render/rendererstate.h"
#include "host/graphics/drawstate.h"

namespace host {
class Device;
}

namespace FH50 {

/// Remembers what the device was last told, and tells it only what has changed.
class TDeviceStates {
 public:
  /// Forgets everything, so that the next `ApplyStates` sends all states.
  void Invalidate();

  /// Brings the device in line with `requested`. What is unknown there stays as it is.
  void ApplyStates(host::Device& device, const TRendererState& requested);

  /// Switches specular light and clipping at the near and far planes, both of which 2-D drawing does without.
  void Set3d(host::Device& device, bool on);

 private:
  /// Device states that several engine states decide together.
  struct Sent {
    std::optional<std::shared_ptr<host::Texture>> texture;
    std::optional<host::BlendState> blend;
    std::optional<host::AlphaSource> alphaSource;
    std::optional<host::DepthState> depth;
    std::optional<bool> is3d;
  };

  void ApplyTexture(host::Device& device, const TRendererState& requested);
  void ApplyBlendMode(host::Device& device, const TRendererState& requested);
  host::BlendState BlendStateFor(BlendMode mode, bool colourWrite, bool alphaWrite);
  void ApplyRasterStates(host::Device& device, const TRendererState& requested);
  void ApplyLighting(host::Device& device, const TRendererState& requested);
  bool ApplyLights(host::Device& device, const TRendererState& requested);
  bool LacksSeparateAlphaBlending();

  TRendererState applied_;
  Sent sent_;
  std::optional<bool> lacksSeparateAlphaBlending_;
};

host::Colour ToDeviceColour(const TColor& colour);
host::Vector ToDeviceVector(const TVec3& vector);

}  // namespace FH50
