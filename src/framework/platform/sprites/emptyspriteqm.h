#pragma once

#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/enginesprite.h"

/// Mirrors its children into the engine's sprite tree, which is how they come to move with it.
class mtCEmptySpriteQM final : public mtCEngineSprite<mtIEmptySprite> {
 public:
  mtCEmptySpriteQM() : mtCEngineSprite(nullptr) {}

  void Init() override { engineSprite_ = FH50::TSprite::Create(); }
  void Rotate(float radians) override { SetAngle(placement_.rotation + radians); }
  void SetRotation(float radians) override { SetAngle(radians); }
  void SetScaleXY(float scaleX, float scaleY) override { SetScales(scaleX, scaleY); }
  void SetColour(const std::shared_ptr<mtIColour>& /*colour*/) override {}
  void Draw() override {}

 private:
  void OnChildAdded(mtISpriteBase& child) override;
  void OnChildRemoved(mtISpriteBase& child) override;
};
