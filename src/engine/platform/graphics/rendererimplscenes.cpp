// Scenes, draw calls and render targets on the device.

#include <algorithm>

#include "engine/core/base/log.h"
#include "engine/core/math/convert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/devicestates.h"
#include "engine/platform/graphics/dxtexturedata.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "engine/platform/graphics/toonshading.h"
#include "host/graphics/device.h"

namespace FH50 {
namespace {

static_assert(sizeof(TNormalVertex) == host::VertexSize(host::VertexLayout::kLit));
static_assert(sizeof(TVertex) == host::VertexSize(host::VertexLayout::kColoured));
static_assert(sizeof(TScreenVertex) == host::VertexSize(host::VertexLayout::kScreen));

host::VertexLayout LayoutOf(VertexType type) {
  if (type == VertexType::kUnlit || type == VertexType::k2d) return host::VertexLayout::kColoured;
  return type == VertexType::kScreen ? host::VertexLayout::kScreen : host::VertexLayout::kLit;
}

TRect Scaled(const TRect& rect, float scale) {
  const auto scaled = [scale](int32_t value) { return TruncateToInt(static_cast<float>(value) * scale); };
  return {scaled(rect.left), scaled(rect.top), scaled(rect.right), scaled(rect.bottom)};
}

QuadCorners CornersOf(const TRect& rect) {
  const TVec2 start(static_cast<float>(rect.left), static_cast<float>(rect.top));
  const TVec2 end(static_cast<float>(rect.right), static_cast<float>(rect.bottom));
  return {start, TVec2(end.x, start.y), end, TVec2(start.x, end.y)};
}

void FillPixels(TTexture& texture, const TRect& rect, TColor32 colour) {
  const TextureLock pixels(texture, LockMode::kReadWrite);
  if (!pixels) return;
  for (int y = rect.top; y < rect.bottom; ++y) std::fill_n(pixels.Row(y) + rect.left, rect.Width(), colour);
}

/// Steps out of an open 3-D block for a scope, and back into it as it was.
class Suspend3d {
 public:
  explicit Suspend3d(TRenderer& renderer) : renderer_(renderer), wasIn3d_(renderer.IsIn3d()) {
    if (!wasIn3d_) return;
    effect_ = renderer.GetEffect();
    world_ = renderer.GetWorldTransform();
    view_ = renderer.GetViewTransform();
    projection_ = renderer.GetProjectionTransform();
    renderer.End3d();
  }

  ~Suspend3d() {
    if (!wasIn3d_) return;
    renderer_.Begin3d();
    renderer_.SetEffect(effect_);
    renderer_.SetWorldTransform(world_);
    renderer_.SetViewTransform(view_);
    renderer_.SetProjectionTransform(projection_);
  }

 private:
  TRenderer& renderer_;
  bool wasIn3d_;
  std::shared_ptr<TEffect> effect_;
  TMat4 world_;
  TMat4 view_;
  TMat4 projection_;
};

}  // namespace

bool TRendererImpl::BeginScene() {
  host::Device* device = GetD3D9Device();
  if (!device || deviceLost_) return false;
  const host::Result result = device->BeginScene();
  if (result != host::Result::kDeviceLost) return CheckDeviceCall(result);
  LogMessage("TRenderer::BeginDraw: D3DERR_DEVICELOST on BeginScene");
  deviceLost_ = true;
  return false;
}

void TRendererImpl::EndScene() {
  if (host::Device* device = GetD3D9Device()) CheckDeviceCall(device->EndScene());
}

bool TRendererImpl::Set2dDeviceStates() {
  if (host::Device* device = GetD3D9Device()) deviceStates_->Set3d(*device, false);
  return true;
}

bool TRendererImpl::Set3dDeviceStates() {
  if (host::Device* device = GetD3D9Device()) deviceStates_->Set3d(*device, true);
  return true;
}

void TRendererImpl::DrawVertices(Primitive primitive, const TVertexArrayRef& vertices) {
  Draw(primitive, vertices, {});
}

void TRendererImpl::DrawIndexedVertices(Primitive primitive, const TVertexArrayRef& vertices,
                                        std::span<const uint16_t> indices) {
  // To the device, no indices would mean all the vertices in order.
  if (!indices.empty()) Draw(primitive, vertices, indices);
}

void TRendererImpl::Draw(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices) {
  host::Device* device = GetD3D9Device();
  if (!device || deviceLost_) return;
  deviceStates_->ApplyStates(*device, requested_);

  const host::Geometry geometry{static_cast<host::Primitive>(primitive), LayoutOf(vertices.GetType()),
                                vertices.GetVertices(), vertices.GetCount(), indices};
  const ShadeMode shading =
      geometry.layout == host::VertexLayout::kLit ? requested_.shadeMode : ShadeMode::kUnspecified;
  if (shading == ShadeMode::kWireframe) device->SetWireframe(true);
  const host::Result result = shading == ShadeMode::kToon
                                  ? device->DrawToon(geometry, toonShading_->SetupShadedDraw(requested_))
                                  : device->Draw(geometry);
  if (shading == ShadeMode::kWireframe) device->SetWireframe(false);

  if (result == host::Result::kOutOfVideoMemory && indices.empty()) {
    LogMessage("DrawVertices out of video memory");
  } else {
    CheckDeviceCall(result);
  }
}

void TRendererImpl::FillRect(const TRect& rect, const TColor& colour, TTexture* texture) {
  if (rect.IsEmpty()) return;
  if (texture) return FillPixels(*texture, rect, TColor32(colour));

  const bool ownFrame = !renderer_.IsDrawing();
  if (ownFrame && !renderer_.BeginDraw()) return;
  {
    const Suspend3d outside3d(renderer_);
    std::optional<End2dGuard> own2d;
    if (!renderer_.IsIn2d()) own2d.emplace();
    const std::optional<float> scale = GetViewScale();
    DrawFilledQuad(scale ? Scaled(rect, *scale) : rect, colour);
  }
  if (ownFrame) renderer_.EndDraw();
}

void TRendererImpl::DrawFilledQuad(const TRect& rect, const TColor& colour) {
  TRendererState callersState = requested_;
  requested_.texture = nullptr;
  requested_.blendMode = BlendMode::kCopy;
  requested_.alphaTestRef = 0;
  requested_.cullMode = CullMode::kNone;
  requested_.colourWrite = requested_.alphaWrite = true;
  requested_.depthTest = requested_.depthWrite = false;

  const QuadVertices quad =
      BuildQuadVertices(CornersOf(rect.Moved(-viewport_.left, -viewport_.top)), UVRect(), colour.a, colour);
  DrawVertices(Primitive::kTriangleFan, TVertexArrayRef::FromType2(quad.data(), quad.size()));
  requested_ = std::move(callersState);
}

void TRendererImpl::ClearDepth(float z) {
  host::Device* device = GetD3D9Device();
  if (!device) return;
  const host::Viewport viewport = device->GetViewport();
  const TPoint offset = GetCenteringOffset();
  CheckDeviceCall(device->SetViewport(
      {0, 0, offset.x + targetRect_.Width(), offset.y + targetRect_.Height(), viewport.minDepth, viewport.maxDepth}));
  CheckDeviceCall(device->ClearDepth(z));
  CheckDeviceCall(device->SetViewport(viewport));
}

bool TRendererImpl::BeginRenderTarget(TTexture& texture) {
  const TDxTextureData* data = GetDxTextureData(&texture);
  if (!data || !data->flags.renderTarget) return false;
  host::Device* device = GetD3D9Device();
  if (!device) {
    // Without a window there never was a device, and the log has said why.
    if (GetHWND()) LogMessage("BeginRenderTarget called with no D3D device active.");
    return false;
  }
  if (!data->GetSurface() || !CheckDeviceCall(device->SetRenderTarget(data->GetSurface()))) return false;

  screenRect_ = targetRect_;
  targetRect_ = texture.GetBounds();
  renderer_.PushViewport(targetRect_);
  if (BeginScene()) return true;
  LeaveRenderTarget();
  return false;
}

void TRendererImpl::EndRenderTarget() {
  if (!GetD3D9Device() && GetHWND()) LogMessage("EndRenderTarget called with no D3D device active.");
  EndScene();
  if (screenRect_) LeaveRenderTarget();
}

void TRendererImpl::LeaveRenderTarget() {
  if (host::Device* device = GetD3D9Device()) CheckDeviceCall(device->SetRenderTarget(nullptr));
  targetRect_ = *screenRect_;
  screenRect_.reset();
  renderer_.PopViewport();
  ApplyScissorRect();
}

}  // namespace FH50
