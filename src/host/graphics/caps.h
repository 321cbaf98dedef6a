#pragma once

#include <cstdint>
#include <vector>

namespace host {

/// How many refreshes of the display a presented frame waits for.
enum class PresentInterval { kDefault, kOne, kTwo, kThree, kFour, kImmediate };

/// Shader versions as the log and the machine report show them. A later version is a larger number.
constexpr uint32_t PixelShaderVersion(uint32_t high, uint32_t low) { return 0xFFFF0000 | high << 8 | low; }
constexpr uint32_t VertexShaderVersion(uint32_t high, uint32_t low) { return 0xFFFE0000 | high << 8 | low; }

/// What a device can do.
struct Caps {
  bool hardwareTransform = false;
  bool alphaTest = false;
  bool dynamicTextures = false;
  bool powerOfTwoTexturesOnly = false;
  bool squareTexturesOnly = false;
  uint32_t maxTextureWidth = 0;
  uint32_t maxTextureHeight = 0;
  uint32_t maxSimultaneousTextures = 0;
  uint32_t maxPrimitiveCount = 0;
  uint32_t pixelShaderVersion = 0;
  uint32_t vertexShaderVersion = 0;
  /// Besides `kDefault`, which always works.
  std::vector<PresentInterval> presentIntervals;

  /// Feature masks that only the machine report reads.
  struct {
    uint32_t stretchFilter = 0;
    uint32_t textureAddress = 0;
    uint32_t primitive = 0;
    uint32_t raster = 0;
    uint32_t device = 0;
    uint32_t vertexFormat = 0;
  } masks;
};

}  // namespace host
