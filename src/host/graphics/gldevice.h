#pragma once

#include <memory>
#include <vector>

#include "host/graphics/device.h"
#include "host/graphics/glpipeline.h"
#include "host/graphics/gltexture.h"
#include "host/graphics/pipelinestate.h"
#include "host/window/surface.h"

namespace host {

class Window;

/// The real device. It checks calls and keeps the settings; `GlPipeline` draws. OpenGL never loses it.
///
/// What a frame draws into the back buffer is compared, step by step as it comes, with what the frame before drew.
/// While the two agree, the steps wait undrawn until the frame is presented, or until something needs the pixels. A
/// frame whose steps are all those of the frame before, over textures that hold what they held, is not drawn again: the
/// back buffer shows it already. From its first difference on, a frame is drawn as it comes.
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
  void SetScissor(std::optional<Rect> scissor) override { ChangeSettings().output.scissor = scissor; }
  void SetTransform(Transform which, const Matrix& matrix) override;
  Matrix GetTransform(Transform which) const override { return state_.TransformOf(which); }
  void SetDepthClipping(bool on) override { ChangeSettings().depthClipping = on; }

  void SetBlend(const BlendState& blend) override { ChangeSettings().output.blend = blend; }
  void SetAlphaTest(uint8_t reference) override { ChangeSettings().output.alphaReference = reference; }
  void SetDepth(DepthState depth) override { ChangeSettings().output.depth = depth; }
  void SetCullMode(CullMode mode) override { ChangeSettings().cull = mode; }
  void SetShadeMode(ShadeMode mode) override { ChangeSettings().shade = mode; }
  void SetWireframe(bool on) override { ChangeSettings().wireframe = on; }

  Result SetTexture(std::shared_ptr<Texture> texture) override;
  void SetAlphaSource(AlphaSource source) override { ChangeSettings().alphaSource = source; }
  void SetTextureFilter(TextureFilter filter) override { ChangeSettings().filter = filter; }
  void SetAddressModes(int stage, AddressMode u, AddressMode v) override;

  Result SetLight(int index, const Light& light) override;
  Result EnableLight(int index, bool on) override;
  void SetAmbient(uint32_t argb) override { ChangeSettings().lighting.ambient = UnpackColour(argb); }
  void SetMaterial(const Material& material) override { ChangeSettings().lighting.material = material; }
  void SetSpecular(bool on) override { ChangeSettings().lighting.specular = on; }

 private:
  /// One draw or clear of the back buffer, with what it read.
  struct Step {
    enum class Kind { kDraw, kClearColour, kClearDepth };

    Kind kind = Kind::kDraw;
    /// Without its texture: a step keeps only its texture's name and version, and the texture itself only while the
    /// step waits to be drawn.
    std::shared_ptr<const PipelineState> state;
    std::shared_ptr<GlTexture> texture;
    uint64_t textureId = 0;
    Primitive primitive = Primitive::kTriangleList;
    VertexLayout layout = VertexLayout::kColoured;
    std::vector<uint8_t> vertices;
    size_t vertexCount = 0;
    std::vector<uint16_t> indices;
    uint32_t argb = 0;
    float depth = 0;
    /// Of the texture as it was when the step was taken.
    uint64_t textureVersion = 0;

    Geometry GetGeometry() const { return {primitive, layout, vertices.data(), vertexCount, indices}; }
    /// Whether a call with these would do what this step did, with the same settings.
    bool Matches(Kind otherKind, const GlTexture* otherTexture, const Geometry& geometry, uint32_t otherArgb,
                 float otherDepth) const;
  };

  /// What a frame does with its steps for the back buffer.
  enum class Keeping {
    /// So far they are those of the frame before, which the back buffer shows: they wait, undrawn, and are not copied,
    /// since the frame before's are the same.
    kMatching,
    /// It differs: they are drawn as they come, and copied, so that the next frame can be compared with them.
    kCopying,
    /// They are drawn as they come, and not kept: the next frame has nothing to be compared with.
    kDrawing,
  };

  /// Makes the context current and draws what waits. It precedes all other work on the context.
  void Flush();
  /// Compares the step with the frame before's, keeps it, or draws it at once.
  Result Hold(Step::Kind kind, const Geometry& geometry, uint32_t argb, float depth);
  /// Whether the call matches the step of the frame before that comes next.
  bool MatchesNextStep(Step::Kind kind, const Geometry& geometry, uint32_t argb, float depth);
  /// Draws the steps that wait, and takes the frame as one that differs from the one before.
  void StopMatching();
  /// What a call of this kind answers for a step that failed after its own call had returned: only a draw does, so
  /// that the failure reaches the caller as one of drawing.
  Result TakeHeldFailure(Step::Kind kind);
  /// Copies the step, which has been drawn, after those of this frame.
  void Copy(Step::Kind kind, const Geometry& geometry, uint32_t argb, float depth, uint64_t textureVersion);
  /// The settings without their texture, shared by the steps that have the same.
  const std::shared_ptr<const PipelineState>& CurrentSettings();
  /// Whether they are the current settings, but for the texture.
  bool SettingsAre(const std::shared_ptr<const PipelineState>& settings);
  /// A frame that keeps some of what the one before left is the same as it only when it first clears all that it
  /// draws into.
  void CheckStartsAfresh(Step::Kind kind);
  Result DrawStep(const Step& step);
  Result DrawNow(Step::Kind kind, const PipelineState& state, const Geometry& geometry, uint32_t argb, float depth,
                 uint64_t textureVersion);
  /// Makes the context current and draws the spans that wait.
  void DrawHeldSpans();
  /// Takes this frame's steps as those that the back buffer holds, when they are known, and begins the next frame.
  void KeepFrame(bool repeated);
  /// How the next frame begins: compared with this one where it is known, else copied or not as the counting says.
  void BeginFrame();
  /// For a new back buffer, after the steps before it were drawn into the old one.
  void ForgetFrames();
  bool Fits(const TextureDesc& desc) const;
  bool Owns(const Texture* texture) const;
  /// Whether it is null, or a flat texture of this device that can be drawn.
  bool CanSample(const Texture* texture) const;
  bool CanDraw(const Geometry& geometry) const;
  bool DrawsNothing(const Geometry& geometry) const;
  Size TargetSize() const { return {target_->Desc().width, target_->Desc().height}; }
  /// The part of the target that the viewport and the scissor rectangle leave.
  Rect OpenArea(const PipelineState& state) const;
  /// For every change of the settings, so that steps can tell cheaply that they have stayed.
  PipelineState& ChangeSettings() {
    ++settingsVersion_;
    return state_;
  }
  Result DrawInPixels(const PipelineState& state, const Geometry& geometry, uint64_t textureVersion);

  Window& window_;
  std::unique_ptr<Surface> surface_;
  const Caps caps_;
  PresentParameters parameters_;
  GlPipeline pipeline_;
  std::shared_ptr<GlTexturePool> pool_;
  std::shared_ptr<GlTexture> backBuffer_;
  std::shared_ptr<GlTexture> target_;
  PipelineState state_;
  uint64_t settingsVersion_ = 0;
  bool inScene_ = false;

  SpanBatch spans_;
  /// As it was when the spans were drawn.
  OutputState spanOutput_;

  /// This frame's are the first `stepCount_`. While it matches, those from there to `lastStepCount_` are the rest of
  /// the frame before's, which the back buffer holds when `lastStepsKnown_`; the rest keep their room for later frames.
  std::vector<Step> steps_;
  size_t stepCount_ = 0;
  size_t lastStepCount_ = 0;
  bool lastStepsKnown_ = false;
  Keeping keeping_ = Keeping::kCopying;
  /// Of the steps copied in this frame.
  size_t copiedBytes_ = 0;
  /// While frames go on differing, only one in so many is copied, and the rest pay nothing for the comparison. A
  /// frame like the one before starts the counting again.
  int framesBetweenCopies_ = 0;
  int framesUntilCopy_ = 0;
  /// False once the back buffer was drawn into otherwise in this frame.
  bool stepsComplete_ = true;
  /// What the frame's first colour clear cleared; the steps after it keep within it.
  Rect clearedArea_;
  bool frameCleared_ = false;
  /// Shared by the steps that have the same settings. They are those of `state_`, but for the texture, while
  /// `heldSettingsVersion_` is `settingsVersion_`.
  std::shared_ptr<const PipelineState> heldState_;
  uint64_t heldSettingsVersion_ = 0;
  /// The first failure of a step that was drawn after its call had returned, for the next draw to answer.
  Result heldFailure_ = Result::kOk;
};

}  // namespace host
