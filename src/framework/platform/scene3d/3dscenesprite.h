#pragma once

#include <memory>
#include <vector>

#include "framework/platform/sprites/spritebase.h"
#include "framework/platform/types.h"

class mtI3dLight;
class mtI3dSprite;

/// Draws 3-D sprites under their own lights and perspective, at its turn in the sprite tree. It always looks through
/// the whole display, so it has no position, size or colour, and only an ancestor can hide it.
class mtC3dSceneSprite final : public mtISpriteBase {
 public:
  // The scene owns neither: remove them before they die. What was added twice is listed twice.
  void AddSprite(const std::shared_ptr<mtI3dSprite>& sprite) { sprites_.push_back(sprite.get()); }
  void RemoveSprite(const std::shared_ptr<mtI3dSprite>& sprite);
  void AddLight(const std::shared_ptr<mtI3dLight>& light) { lights_.push_back(light.get()); }
  void RemoveLight(const std::shared_ptr<mtI3dLight>& light);

  void Update(int elapsedMs) override;
  void Draw() override;

  void SetPosition(const mtPoint& /*position*/) override {}
  mtPoint GetPosition() const override { return {}; }
  mtPoint GetScreenPosition() const override { return {}; }
  void SetScale(float /*scale*/) override {}
  float GetScale() const override { return 1.0f; }
  int GetWidth() const override { return 0; }
  int GetHeight() const override { return 0; }
  void SetColour(const std::shared_ptr<mtIColour>& /*colour*/) override {}
  void SetVisible(bool /*visible*/) override {}
  bool IsVisible() const override { return true; }

  float clipNear = 0.1f;
  float clipFar = 100.0f;
  /// Vertical, in radians.
  float fieldOfView = kPi / 2;

 private:
  std::vector<mtI3dSprite*> sprites_;
  std::vector<mtI3dLight*> lights_;
};

std::shared_ptr<mtC3dSceneSprite> Create3dSceneSprite();
