#include "framework/platform/sprites/enginesprite.h"

#include "framework/platform/display/renderer.h"

FH50::TMat3 SpritePlacement::ToMatrix() const {
  FH50::TMat3 matrix;
  matrix[2] = {position.x, position.y, 1.0f};
  return matrix.Rotate(rotation).Scale(scale.x, scale.y);
}

FH50::TDrawSpec CombineAncestors(const FH50::TSprite& sprite) {
  FH50::TDrawSpec spec;
  for (const FH50::TSprite* ancestor = sprite.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    spec = spec.Concat(ancestor->drawSpec);
  }
  return spec;
}

void DrawEngineSprite(FH50::TSprite& sprite) {
  gRenderer->SwitchMode(DrawMode::k2d);
  sprite.Draw(CombineAncestors(sprite), /*depth=*/0);
}

mtPoint GetEngineScreenPosition(const FH50::TSprite& sprite) {
  // The two topmost levels turn scene units into display pixels, so they do not count.
  FH50::TMat3 matrix = sprite.drawSpec.matrix;
  for (const FH50::TSprite* ancestor = sprite.GetParent();
       ancestor && ancestor->GetParent() && ancestor->GetParent()->GetParent(); ancestor = ancestor->GetParent()) {
    matrix *= ancestor->drawSpec.matrix;
  }
  return GetTranslation(matrix);
}

void DetachEngineSprite(const std::shared_ptr<FH50::TSprite>& sprite) {
  if (sprite && sprite->GetParent()) sprite->GetParent()->RemoveChild(sprite);
}
