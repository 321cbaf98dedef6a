#include "framework/platform/display/renderer.h"

void mtIRenderer::SwitchMode(DrawMode mode) {
  if (mode == mode_) return;
  if (mode_ == DrawMode::k2d) End2d();
  if (mode_ == DrawMode::k3d) End3d();
  if (mode == DrawMode::k2d) Begin2d();
  if (mode == DrawMode::k3d) Begin3d();
  mode_ = mode;
}
