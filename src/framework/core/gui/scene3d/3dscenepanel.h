#pragma once

#include <memory>

#include "framework/core/gui/windowelement.h"

class mtC3dSceneSprite;
class mtI3dLight;
class mtI3dSprite;

/// Draws the models of its "3dSprite" children under the lights of its "3dLight" children. The children own them: they
/// lend them to the scene once the layout is loaded, and take them back when they go.
class mtC3dScenePanel : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "3dScenePanel";

  mtC3dScenePanel();

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtC3dScenePanel>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  void AddSprite(const std::shared_ptr<mtI3dSprite>& sprite);
  void RemoveSprite(const std::shared_ptr<mtI3dSprite>& sprite);
  void AddLight(const std::shared_ptr<mtI3dLight>& light);
  void RemoveLight(const std::shared_ptr<mtI3dLight>& light);

 private:
  const std::shared_ptr<mtC3dSceneSprite> sceneSprite_;
};
