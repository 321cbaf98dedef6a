#include "framework/core/gui/scene3d/3dscenepanel.h"

#include "framework/platform/scene3d/3dscenesprite.h"
#include "framework/platform/sprites/emptysprite.h"

mtC3dScenePanel::mtC3dScenePanel() : sceneSprite_(Create3dSceneSprite()) {}

void mtC3dScenePanel::ReadAttributes(const KeyValueTable& attributes) {
  mtC3dSceneSprite& scene = *sceneSprite_;
  scene.clipNear = GetTableFloat(attributes, "clipNear", scene.clipNear);
  scene.clipFar = GetTableFloat(attributes, "clipFar", scene.clipFar);
  scene.fieldOfView = GetTableFloat(attributes, "fov", scene.fieldOfView);
  GetSprite()->Add3dSceneSpriteChild(sceneSprite_);
  mtCWindow::ReadAttributes(attributes);
}

void mtC3dScenePanel::AddSprite(const std::shared_ptr<mtI3dSprite>& sprite) { sceneSprite_->AddSprite(sprite); }
void mtC3dScenePanel::RemoveSprite(const std::shared_ptr<mtI3dSprite>& sprite) { sceneSprite_->RemoveSprite(sprite); }
void mtC3dScenePanel::AddLight(const std::shared_ptr<mtI3dLight>& light) { sceneSprite_->AddLight(light); }
void mtC3dScenePanel::RemoveLight(const std::shared_ptr<mtI3dLight>& light) { sceneSprite_->RemoveLight(light); }
