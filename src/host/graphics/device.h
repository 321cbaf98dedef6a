#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/graphics/caps.h"
#include "host/graphics/drawstate.h"
#include "host/graphics/presentparameters.h"
#include "host/graphics/texture.h"
#include "host/system/result.h"
#include "host/window/geometry.h"

namespace host {

/// Vertices in the caller's memory, which is free again when the draw call returns.
struct Geometry {
  Primitive primitive = Primitive::kTriangleList;
  VertexLayout layout = VertexLayout::kColoured;
  const void* vertices = nullptr;
  size_t vertexCount = 0;
  /// When empty, the vertices are drawn in order.
  std::span<const uint16_t> indices = {};
};

/// Texture counts. "Video memory" holds those that have been uploaded.
struct ResourceStats {
  uint32_t bytesUploadedThisFrame = 0;
  uint32_t createdInVideoMemoryThisFrame = 0;
  uint32_t texturesInVideoMemory = 0;
  uint32_t bytesInVideoMemory = 0;
  uint32_t textures = 0;
  uint32_t bytes = 0;
};

/// A fixed-function drawing device. Main thread only, but for `CreateTexture` and `GetCaps`.
///
/// Pixel (0, 0) is the top left one in every target, and pixel centres lie at whole coordinates. A setting stays until
/// it is set again or the device is reset; setters are cheap, since nothing happens before the next draw.
class Device {
 public:
  virtual ~Device() = default;

  virtual const Caps& GetCaps() const = 0;
  /// As completed by the last creation or reset: the back buffer's true size and format.
  virtual const PresentParameters& Parameters() const = 0;
  /// `kOk`; `kDeviceLost` while nothing can be done; `kDeviceNotReset` once a reset would bring the device back.
  virtual Result Status() = 0;
  /// Makes a new back buffer, takes the window into or out of full screen and puts every setting back to its default.
  /// A size of 0 by 0 and an unknown format are filled in. Sizing and showing the window are the caller's business.
  virtual Result Reset(PresentParameters& parameters) = 0;
  virtual Result Present() = 0;
  /// Lets other windows show over the device's. Refused inside a scene.
  virtual Result SetDialogBoxMode(bool on) = 0;
  /// Gives the window's pointer the texture's present pixels.
  virtual Result SetCursorImage(Texture& image, Point hotSpot) = 0;

  virtual Result CreateTexture(const TextureDesc& desc, std::shared_ptr<Texture>& texture) = 0;
  /// None where the device keeps no statistics.
  virtual std::optional<ResourceStats> GetResourceStats() const = 0;

  /// Null selects the back buffer. The viewport and the scissor rectangle become the whole of the new target.
  virtual Result SetRenderTarget(std::shared_ptr<Texture> target) = 0;
  /// The back buffer as opaque ARGB rows, top row first.
  virtual std::vector<uint32_t> ReadBackBuffer() = 0;

  /// Scenes do not nest, and drawing outside one is refused.
  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  /// Both clear the part of the viewport that the scissor rectangle leaves.
  virtual Result ClearColour(uint32_t argb) = 0;
  virtual Result ClearDepth(float depth) = 0;
  /// Vertices that complete no primitive are ignored; an index beyond the vertices refuses the call. A level line of a
  /// `kScreen` list covers columns ceil(x0) to ceil(x1) - 1 of row floor(y + 0.5); many small lists cost no more than
  /// one long one.
  virtual Result Draw(const Geometry& geometry) = 0;
  /// Draws `kLit` vertices with the toon program in place of the lights, the material and the texture.
  virtual Result DrawToon(const Geometry& geometry, const ToonShading& shading) = 0;

  /// Refuses a negative position or size. What lies outside the target is cut off.
  virtual Result SetViewport(const Viewport& viewport) = 0;
  virtual Viewport GetViewport() const = 0;
  /// In pixels of the target; none switches the test off.
  virtual void SetScissor(std::optional<Rect> scissor) = 0;
  virtual void SetTransform(Transform which, const Matrix& matrix) = 0;
  virtual Matrix GetTransform(Transform which) const = 0;
  /// Whether geometry is cut at the near and far planes (the default) or has its depth clamped, as 2-D drawing wants.
  virtual void SetDepthClipping(bool on) = 0;

  virtual void SetBlend(const BlendState& blend) = 0;
  /// Keeps pixels whose alpha is at least `reference`, so 0 switches the test off.
  virtual void SetAlphaTest(uint8_t reference) = 0;
  virtual void SetDepth(DepthState depth) = 0;
  virtual void SetCullMode(CullMode mode) = 0;
  virtual void SetShadeMode(ShadeMode mode) = 0;
  virtual void SetWireframe(bool on) = 0;

  /// Null for none. The device shares the texture while it is set, and draws its pixels as they are at each draw.
  virtual Result SetTexture(std::shared_ptr<Texture> texture) = 0;
  virtual void SetAlphaSource(AlphaSource source) = 0;
  virtual void SetTextureFilter(TextureFilter filter) = 0;
  /// Stages other than `kMainStage` and `kRampStage` are accepted and sample nothing.
  virtual void SetAddressModes(int stage, AddressMode u, AddressMode v) = 0;

  /// Both refuse an index outside 0 to `kMaxLights` - 1, and `SetLight` an invalid type.
  virtual Result SetLight(int index, const Light& light) = 0;
  virtual Result EnableLight(int index, bool on) = 0;
  virtual void SetAmbient(uint32_t argb) = 0;
  virtual void SetMaterial(const Material& material) = 0;
  virtual void SetSpecular(bool on) = 0;
};

}  // namespace host
