#pragma once

#include <vector>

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
  void AddLight(const mtI3dLight& light) override;
  void RemoveLight(const mtI3dLight& light) override;

 private:
  static constexpr float kAspectOfViewport = 0.0f;

  size_t FindFreeLightIndex();
  /// The size of the table when the light is not in it.
  size_t IndexOf(const mtI3dLight* light) const;

  FH50::TRenderer& engine_ = FH50::TRenderer::Instance();
  std::vector<const mtI3dLight*> lights_;  ///< By the engine's light number; null where that is free.
};
