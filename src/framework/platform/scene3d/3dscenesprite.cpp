#include "framework/platform/scene3d/3dscenesprite.h"

#include <algorithm>

#include "framework/platform/display/renderer.h"
#include "framework/platform/scene3d/3dsprite.h"

namespace {

template <typename Item>
void EraseFirst(std::vector<Item*>& items, const Item* item) {
  if (const auto found = std::find(items.begin(), items.end(), item); found != items.end()) items.erase(found);
}

}  // namespace

void mtC3dSceneSprite::RemoveSprite(const std::shared_ptr<mtI3dSprite>& sprite) { EraseFirst(sprites_, sprite.get()); }
void mtC3dSceneSprite::RemoveLight(const std::shared_ptr<mtI3dLight>& light) { EraseFirst(lights_, light.get()); }

void mtC3dSceneSprite::Update(int elapsedMs) {
  for (mtI3dSprite* sprite : sprites_) sprite->Update(elapsedMs);
}

void mtC3dSceneSprite::Draw() {
  gRenderer->SwitchMode(DrawMode::k3d);
  gRenderer->SetPerspective(clipNear, clipFar, fieldOfView);
  for (const mtI3dLight* light : lights_) gRenderer->AddLight(*light);
  for (mtI3dSprite* sprite : sprites_) sprite->Draw();
  for (const mtI3dLight* light : lights_) gRenderer->RemoveLight(*light);
}

std::shared_ptr<mtC3dSceneSprite> Create3dSceneSprite() { return std::make_shared<mtC3dSceneSprite>(); }
