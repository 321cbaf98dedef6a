#pragma once

#include <memory>

#include "framework/core/gui/scene3d/3dscenepanel.h"

/// A model, with or without an animation, in the 3-D scene panel that is its parent.
class mtC3dSpritePanel : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "3dSprite";

  ~mtC3dSpritePanel() override;

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtC3dSpritePanel>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;
  void OnLayoutLoaded() override;

 private:
  void CreateModelSprite(const TString& modelName, const KeyValueTable& attributes);

  std::shared_ptr<mtI3dSprite> modelSprite_;
  FH50::TContentPlace place_;
  mtCWindowRef<mtC3dScenePanel> scene_;
};
