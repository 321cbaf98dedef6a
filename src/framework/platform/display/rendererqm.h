#pragma once

#include "engine/core/render/renderer.h"
#include "framework/platform/display/renderer.h"

/// Passes everything on to the engine's renderer.
class mtCRendererQM final : public mtIRenderer {
 public:
  bool BeginDraw() override { return engine_.BeginDraw(); }
  void EndDraw() override { engine_.EndDraw(); }
  void Begin2d() override { engine_.Begin2d(); }
  void End2d() override { engine_.End2d(); }
  void Begin3d() override { engine_.Begin3d(); }
  void End3d() override { engine_.End3d(); }
  void SetPerspective(float nearPlane, float farPlane, float fieldOfView) override {
    engine_.SetPerspectiveProjection(nearPlane, farPlane, fieldOfView, kAspectOfViewport);
  }

 private:
  static constexpr float kAspectOfViewport = 0.0f;

  FH50::TRenderer& engine_ = FH50::TRenderer::Instance();
};
