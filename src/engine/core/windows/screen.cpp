#include "engine/core/windows/screen.h"

#include "engine/core/render/renderer.h"

namespace FH50 {

TScreen::TScreen() : TModalWindow(kOpaque | kDisplayKind) { SetName("_screen_"); }

void TScreen::Draw() {
  TRenderer& renderer = TRenderer::Instance();
  const TRect viewport = renderer.GetViewport();
  renderer.FillRect({0, 0, viewport.Width(), viewport.Height()}, fillColor_);
}

}  // namespace FH50
