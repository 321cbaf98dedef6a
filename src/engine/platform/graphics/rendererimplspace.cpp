// The device's viewport, scissor rectangle, transforms and cursor.

#include <algorithm>

#include "engine/core/base/log.h"
#include "engine/core/math/convert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/dxtexturedata.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "host/graphics/device.h"
#include "host/window/window.h"

namespace FH50 {
namespace {

/// Pixel centres lie at whole coordinates, so a picture's edges must lie at halves for its texels to meet them.
constexpr float kHalfPixel = 0.5f;

/// A viewport along one axis.
struct Extent {
  int start;
  int length;
};

Extent ClipToTarget(int start, int end, int targetLength) {
  start = std::max(std::min(start, targetLength - 1), 0);
  return {start, std::max(std::min(end, targetLength), start) - start};
}

Extent ScaleToScreen(Extent extent, float scale, int screenLength) {
  const auto scaled = [scale](int value) { return TruncateToInt(static_cast<float>(value) * scale + 0.5f); };
  extent = {scaled(extent.start), scaled(extent.length)};
  if (scale > 0 && screenLength < (static_cast<double>(extent.start) + extent.length) / scale) {
    extent.length = scaled(screenLength) - extent.start;
  }
  return extent;
}

TMat4 GetTransform(host::Transform which) {
  const host::Device* device = GetD3D9Device();
  return device ? TMat4(device->GetTransform(which).data()) : TMat4();
}

void SetTransform(host::Transform which, const TMat4& matrix) {
  if (host::Device* device = GetD3D9Device()) device->SetTransform(which, matrix.ToArray());
}

}  // namespace

TPoint TRendererImpl::GetCenteringOffset() const {
  const TPlatformData* platform = FindPlatformData();
  return platform && !screenRect_ ? platform->GetCenteringOffset() : TPoint();
}

/// The factor by which a portal host has the screen drawn; none without a host, and in a render target.
std::optional<float> TRendererImpl::GetViewScale() const {
  const TPlatformData* platform = FindPlatformData();
  if (float scale = 1; platform && !screenRect_ && platform->GetViewScale(scale)) return scale;
  return std::nullopt;
}

void TRendererImpl::SetTargetSize(int32_t width, int32_t height) {
  targetRect_ = {0, 0, width, height};
  SetViewport(targetRect_);
}

void TRendererImpl::SetViewport(const TRect& rect) {
  if (ApplyViewport(rect)) viewport_ = rect;
}

bool TRendererImpl::ApplyViewport(const TRect& rect) const {
  host::Device* device = GetD3D9Device();
  if (!device) return true;
  Extent x = ClipToTarget(rect.left, rect.right, targetRect_.Width());
  Extent y = ClipToTarget(rect.top, rect.bottom, targetRect_.Height());
  const TPoint offset = GetCenteringOffset();
  x.start += offset.x;
  y.start += offset.y;
  if (const std::optional<float> scale = GetViewScale()) {
    x = ScaleToScreen(x, *scale, GetBackBufferSize().width);
    y = ScaleToScreen(y, *scale, GetBackBufferSize().height);
  }
  return CheckDeviceCall(device->SetViewport({x.start, y.start, x.length, y.length}));
}

void TRendererImpl::SetScissorRect(const TRect& rect) {
  scissorRect_ = rect;
  ApplyScissorRect();
}

void TRendererImpl::ApplyScissorRect() const {
  host::Device* device = GetD3D9Device();
  if (!device || !scissorRect_) return;
  if (TRect::Intersection(*scissorRect_, targetRect_) == targetRect_) return device->SetScissor(std::nullopt);
  const TPoint offset = GetCenteringOffset();
  const TRect rect = scissorRect_->Moved(offset.x, offset.y);
  device->SetScissor(host::Rect{rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0)});
}

TMat4 TRendererImpl::GetWorldTransform() const { return GetTransform(host::Transform::kWorld); }
TMat4 TRendererImpl::GetViewTransform() const { return GetTransform(host::Transform::kView); }
TMat4 TRendererImpl::GetProjectionTransform() const { return GetTransform(host::Transform::kProjection); }
void TRendererImpl::SetWorldTransform(const TMat4& matrix) { SetTransform(host::Transform::kWorld, matrix); }
void TRendererImpl::SetViewTransform(const TMat4& matrix) { SetTransform(host::Transform::kView, matrix); }
void TRendererImpl::SetProjectionTransform(const TMat4& matrix) { SetTransform(host::Transform::kProjection, matrix); }

void TRendererImpl::Set2dProjection(float nearZ, float farZ) {
  // The device's viewport is cut to the target, so only that part is projected.
  const TRect visible = TRect::Intersection(viewport_, targetRect_).Moved(-viewport_.left, -viewport_.top);
  const auto edge = [](int32_t coordinate) { return static_cast<float>(coordinate) + kHalfPixel; };
  SetProjectionTransform(
      TMat4().SetOrtho(edge(visible.left), edge(visible.right), edge(visible.bottom), edge(visible.top), nearZ, farZ));
}

void TRendererImpl::SetCursorTexture(const std::shared_ptr<TTexture>& texture, int32_t hotSpotX, int32_t hotSpotY) {
  if (!texture) return;
  texture->EnsureLoaded();
  const TMutexLock lock(renderer_.GetMutex());
  const TDxTextureData* data = GetDxTextureData(texture.get());
  host::Device* device = GetD3D9Device();
  if (!device || !data || !data->GetSurface()) return LogMessage("ERROR setting cursor: Cursor surface null.");
  CheckDeviceCall(device->SetCursorImage(*data->GetSurface(), {hotSpotX, hotSpotY}));
}

TPoint TRendererImpl::GetCursorClientPos() const {
  const host::Window* window = GetHWND();
  if (!window) return {};
  const host::Point pointer = window->PointerPosition();
  const TPoint offset = GetCenteringOffset();
  return {pointer.x - offset.x, pointer.y - offset.y};
}

TPoint TRendererImpl::SetCursorPosition(int32_t x, int32_t y) {
  if (host::Window* window = GetHWND(); window && x != -1) window->MovePointer({x, y});
  return GetCursorClientPos();
}

}  // namespace FH50
