#pragma once

#include <memory>

#include "framework/core/gui/scene3d/3dscenepanel.h"

/// An ambient or directional light of the 3-D scene panel that is its parent.
class mtC3dLightPanel : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "3dLight";

  ~mtC3dLightPanel() override;

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtC3dLightPanel>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;
  void OnLayoutLoaded() override;

 private:
  std::shared_ptr<mtI3dLight> light_;
  FH50::TContentPlace place_;
  mtCWindowRef<mtC3dScenePanel> scene_;
};
