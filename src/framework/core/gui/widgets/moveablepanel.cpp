#include "framework/core/gui/widgets/moveablepanel.h"

#include <algorithm>
#include <limits>

#include "framework/core/gui/windowmanager.h"
#include "framework/platform/sprites/sprite.h"

namespace {

/// A picture that cannot fit into the scene is free to go anywhere.
int GetLeeway(int sceneLength, int imageLength) {
  return imageLength > sceneLength ? std::numeric_limits<int>::max() : (sceneLength - imageLength) / 2;
}

}  // namespace

bool mtCMoveablePanel::OnDragStart(const mtPoint& point) {
  if (!HitTest(point)) return false;
  gWindowManager->TryCapture(this);
  lastPoint_ = point;
  return true;
}

bool mtCMoveablePanel::OnDrag(const mtPoint& point) {
  if (gWindowManager->GetCapturedWindow() != this) return false;
  MoveBy(point);
  return true;
}

bool mtCMoveablePanel::OnDragEnd(const mtPoint& point) {
  if (!OnDrag(point)) return false;
  gWindowManager->ReleaseCapture();
  return true;
}

bool mtCMoveablePanel::HitTest(const mtPoint& point) const {
  return GetImageSprite() && GetImageSprite()->HitTestPoint(point, kAnyOpaquePixel);
}

mtPoint mtCMoveablePanel::ComputeLimits() const {
  const mtCWindow& root = *GetRootWindow();
  const mtISprite& image = *GetImageSprite();
  return {GetLeeway(root.GetWidth(), image.GetWidth()), GetLeeway(root.GetHeight(), image.GetHeight())};
}

void mtCMoveablePanel::MoveBy(const mtPoint& point) {
  if (!limits_) limits_ = ComputeLimits();
  const mtPoint target = GetPosition() + (point - lastPoint_);
  SetPosition({std::clamp(target.x, -limits_->x, limits_->x), std::clamp(target.y, -limits_->y, limits_->y)});
  lastPoint_ = point;
}
