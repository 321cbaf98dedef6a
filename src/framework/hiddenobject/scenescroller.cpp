#include "framework/hiddenobject/scenescroller.h"

#include <algorithm>

#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/system/platform.h"

namespace {

constexpr float kZoomStep = 0.05f;
constexpr float kMaxZoom = 2.0f;
constexpr int kScrollStep = 16;

/// Keeps the edge of the zoomed scene from coming into view.
int ClampOffset(int offset, int sceneSize, float zoom) {
  const int limit = std::max(TruncateToInt(static_cast<float>(sceneSize) * (zoom - 1.0f) / 2.0f), 0);
  return std::clamp(offset, -limit, limit);
}

}  // namespace

mtCSceneScroller::mtCSceneScroller() : allowsDrag(gPlatform->AllowsDragScroll()) {}

void mtCSceneScroller::Reset() {
  zoom = defaultZoom;
  offset = {};
}

bool mtCSceneScroller::HandleKey(mtKeyCode code) {
  if (!allowsDrag) return false;
  switch (code) {
    case 'H': zoom = std::max(zoom - kZoomStep, defaultZoom); break;
    case 'Y': zoom = std::min(zoom + kZoomStep, kMaxZoom); break;
    case 'I': offset.y += kScrollStep; break;
    case 'K': offset.y -= kScrollStep; break;
    case 'J': offset.x += kScrollStep; break;
    case 'L': offset.x -= kScrollStep; break;
    default: return false;
  }
  const mtPoint scene = gDisplayController->GetSceneSize();
  offset = {ClampOffset(offset.x, scene.x, zoom), ClampOffset(offset.y, scene.y, zoom)};
  return true;
}
