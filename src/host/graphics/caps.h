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

  /// Feature masks that only the machine report reads. Their bits are those that the report's readers count on,
  /// below; a bit is set where the device can do that thing.
  struct {
    uint32_t stretchFilter = 0;
    uint32_t textureAddress = 0;
    uint32_t primitive = 0;
    uint32_t raster = 0;
    uint32_t device = 0;
    uint32_t vertexFormat = 0;
  } masks;
};

/// The bits of `Caps::masks`.
namespace capsbits {
// stretchFilter: how a copy between surfaces may filter.
constexpr uint32_t kShrinkNearest = 0x100, kShrinkLinear = 0x200, kGrowNearest = 0x1000000, kGrowLinear = 0x2000000;
// textureAddress
constexpr uint32_t kWrap = 0x1, kMirror = 0x2, kClamp = 0x4, kBorder = 0x8, kIndependentUV = 0x10, kMirrorOnce = 0x20;
// primitive
constexpr uint32_t kMaskDepth = 0x2, kCullNone = 0x10, kCullClockwise = 0x20, kCullCounterClockwise = 0x40,
                   kColourWriteMask = 0x80, kClipsTransformedVertices = 0x200, kBlendOperations = 0x800,
                   kIndependentWriteMasks = 0x4000, kSeparateAlphaBlend = 0x20000,
                   kTargetsOfIndependentDepths = 0x40000, kTargetsBlendAfterShading = 0x80000;
// raster
constexpr uint32_t kDither = 0x1, kDepthTest = 0x10, kMipmapBias = 0x2000, kAnisotropy = 0x20000,
                   kPerspectiveColour = 0x400000, kScissorTest = 0x1000000, kSlopeScaledDepthBias = 0x2000000,
                   kDepthBias = 0x4000000, kMultisampleToggle = 0x8000000;
// device
constexpr uint32_t kTransformedVertices = 0x400, kDrawsAfterPresent = 0x800, kTexturesInVideoMemory = 0x200,
                   kHardwareTransform = 0x10000, kHardwareRasterisation = 0x80000;
// vertexFormat holds no bits: it counts the sets of texture coordinates that a vertex may carry.
}  // namespace capsbits

}  // namespace host
