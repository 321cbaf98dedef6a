#include "framework/entities/component.h"

#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entity.h"
#include "framework/platform/sprites/sprite.h"

bool mtIMouseOverComponent::IsOnShape(const mtPoint& point) const {
  const auto& sprite = GetOwner().Sprite().GetSprite();
  return sprite && sprite->HitTestPoint(point, kAnyOpaquePixel);
}
