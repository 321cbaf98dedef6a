// The renderer's viewport, clip rectangle, transforms and lights. Each setter flushes first, so that batched
// vertices are drawn with the state under which they were submitted.

#include "engine/core/render/renderer.h"
#include "engine/platform/graphics/rendererimpl.h"

namespace FH50 {
namespace {

/// The signed share of the span from `start` to `end` that lies outside 0 to `limit`.
float Overhang(int32_t start, int32_t end, int32_t limit) {
  const float length = static_cast<float>(end) - static_cast<float>(start);
  if (end > limit) return (static_cast<float>(end) - static_cast<float>(limit)) / length;
  return start < 0 ? static_cast<float>(start) / length : 0;
}

}  // namespace

TRect TRenderer::GetViewport() const { return implementation_->GetViewport(); }

void TRenderer::SetViewport(const TRect& rect) {
  if (rect != GetViewport()) {
    drawCache_.Flush();
    projectionSetBy2d_ = false;
  }
  implementation_->SetViewport(rect);
}

void TRenderer::PushViewport(const TRect& rect) {
  viewportStack_.push_back(GetViewport());
  SetViewport(rect);
}

void TRenderer::PopViewport() {
  if (viewportStack_.empty()) return;
  SetViewport(viewportStack_.back());
  viewportStack_.pop_back();
}

TRect TRenderer::GetClipRect() const { return clipStack_.empty() ? TRect() : clipStack_.back(); }

void TRenderer::PushClipRect(const TRect& rect) {
  drawCache_.Flush();
  clipStack_.push_back(rect);
  implementation_->SetScissorRect(rect);
}

void TRenderer::PopClipRect() {
  if (clipStack_.size() <= 1) return;
  drawCache_.Flush();
  clipStack_.pop_back();
  implementation_->SetScissorRect(clipStack_.back());
}

TMat4 TRenderer::GetWorldTransform() const { return implementation_->GetWorldTransform(); }
TMat4 TRenderer::GetViewTransform() const { return implementation_->GetViewTransform(); }
TMat4 TRenderer::GetProjectionTransform() const { return implementation_->GetProjectionTransform(); }

void TRenderer::SetWorldTransform(const TMat4& matrix) {
  drawCache_.Flush();
  worldSetBy2d_ = false;
  implementation_->SetWorldTransform(matrix);
}

void TRenderer::SetViewTransform(const TMat4& matrix) {
  drawCache_.Flush();
  viewSetBy2d_ = false;
  implementation_->SetViewTransform(matrix);
}

void TRenderer::SetProjectionTransform(const TMat4& matrix) {
  drawCache_.Flush();
  projectionSetBy2d_ = false;
  implementation_->SetProjectionTransform(matrix);
}

void TRenderer::SetOrthoProjection(float nearZ, float farZ) {
  drawCache_.Flush();
  projectionSetBy2d_ = false;
  implementation_->Set2dProjection(nearZ, farZ);
}

void TRenderer::SetPerspectiveProjection(float nearZ, float farZ, float fieldOfView, float aspect) {
  const TRect area = GetViewport();
  if (aspect == 0) aspect = static_cast<float>(area.Width()) / static_cast<float>(area.Height());
  // The device's viewport is cut to the screen; the shift makes the rest show what it would have shown.
  const TVec2 shift(Overhang(area.left, area.right, screenWidth_), Overhang(area.top, area.bottom, screenHeight_));
  SetProjectionTransform(TMat4().SetPerspectiveFovShifted(nearZ, farZ, fieldOfView, aspect, shift));
}

void TRenderer::SetLight(size_t index, const TLight* light) {
  TLight wanted = light ? *light : TLight();
  if (!light) wanted.enabled = false;
  if (index < sceneState_.lights.size() && sceneState_.lights[index] == wanted) return;
  drawCache_.Flush();
  sceneState_.SetLight(index, wanted);
}

void TRenderer::SetAmbientLight(const TColor& colour) {
  if (colour == sceneState_.ambient) return;
  drawCache_.Flush();
  sceneState_.ambient = implementation_->GetState().ambient = colour;
}

}  // namespace FH50
