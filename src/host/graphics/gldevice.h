#pragma once

#include <memory>

#include "host/graphics/device.h"
#include "host/graphics/glpipeline.h"
#include "host/graphics/gltexture.h"
#include "host/graphics/pipelinestate.h"
#include "host/window/surface.h"

namespace host {

class Window;

/// The real device. It checks calls and keeps the settings; `GlPipeline` draws. OpenGL never loses it.
class GlDevice final : public Device {
 public:
  /// The surface's context is current. `Reset` comes next.
  GlDevice(Window& window, std::unique_ptr<Surface> surface, Caps caps);
  ~GlDevice() override;

  const Caps& GetCaps() const override { return caps_; }
  const PresentParameters& Parameters() const override { return parameters_; }
  Result Status() override { return Result::kOk; }
  Result Reset(PresentParameters& parameters) override;
  Result Present() override;
  Result SetDialogBoxMode(bool) override { return inScene_ ? Result::kInvalidCall : Result::kOk; }
  Result SetCursorImage(Texture& image, Point hotSpot) override;

  Result CreateTexture(const TextureDesc& desc, std::shared_ptr<Texture>& texture) override;
  std::optional<ResourceStats> GetResourceStats() const override { return pool_->Stats(); }
  Result SetRenderTarget(std::shared_ptr<Texture> target) override;
  std::vector<uint32_t> ReadBackBuffer() override;

  Result BeginScene() override;
  Result EndScene() override;
  Result ClearColour(uint32_t argb) override;
  Result ClearDepth(float depth) override;
  Result Draw(const Geometry& geometry) override;
  Result DrawToon(const Geometry& geometry, const ToonShading& shading) override;

  Result SetViewport(const Viewport& viewport) override;
  Viewport GetViewport() const override { return state_.viewport; }
  void SetScissor(std::optional<Rect> scissor) override { state_.output.scissor = scissor; }
  void SetTransform(Transform which, const Matrix& matrix) override;
  Matrix GetTransform(Transform which) const override { return state_.TransformOf(which); }
  void SetDepthClipping(bool on) override { state_.depthClipping = on; }

  void SetBlend(const BlendState& blend) override { state_.output.blend = blend; }
  void SetAlphaTest(uint8_t reference) override { state_.output.alphaReference = reference; }
  void SetDepth(DepthState depth) override { state_.output.depth = depth; }
  void SetCullMode(CullMode mode) override { state_.cull = mode; }
  void SetShadeMode(ShadeMode mode) override { state_.shade = mode; }
  void SetWireframe(bool on) override { state_.wireframe = on; }

  Result SetTexture(std::shared_ptr<Texture> texture) override;
  void SetAlphaSource(AlphaSource source) override { state_.alphaSource = source; }
  void SetTextureFilter(TextureFilter filter) override { state_.filter = filter; }
  void SetAddressModes(int stage, AddressMode u, AddressMode v) override;

  Result SetLight(int index, const Light& light) override;
  Result EnableLight(int index, bool on) override;
  void SetAmbient(uint32_t argb) override { state_.lighting.ambient = UnpackColour(argb); }
  void SetMaterial(const Material& material) override { state_.lighting.material = material; }
  void SetSpecular(bool on) override { state_.lighting.specular = on; }

 private:
  /// Makes the context current and draws the spans that were held back. It precedes all other work on the context.
  void Flush();
  bool Fits(const TextureDesc& desc) const;
  bool Owns(const Texture* texture) const;
  /// Whether it is null, or a flat texture of this device that can be drawn.
  bool CanSample(const Texture* texture) const;
  bool CanDraw(const Geometry& geometry) const;
  bool DrawsNothing(const Geometry& geometry) const;
  Size TargetSize() const { return {target_->Desc().width, target_->Desc().height}; }
  /// The part of the target that the viewport and the scissor rectangle leave.
  Rect OpenArea() const;
  Result DrawInPixels(const Geometry& geometry);

  Window& window_;
  std::unique_ptr<Surface> surface_;
  const Caps caps_;
  PresentParameters parameters_;
  GlPipeline pipeline_;
  std::shared_ptr<GlTexturePool> pool_;
  std::shared_ptr<GlTexture> backBuffer_;
  std::shared_ptr<GlTexture> target_;
  PipelineState state_;
  bool inScene_ = false;

  SpanBatch spans_;
  /// As it was when the spans were drawn.
  OutputState spanOutput_;
};

}  // namespace host
