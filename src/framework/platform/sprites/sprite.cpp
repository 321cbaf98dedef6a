#include "framework/platform/sprites/sprite.h"

#include <algorithm>

#include "framework/platform/textures/texture.h"
#include "framework/platform/types.h"

void mtISprite::SetTextureShared(const std::shared_ptr<mtITexture>& texture) {
  if (texture->GetHitCompanion()) SetHitTexture(texture->GetHitCompanion());
  SetTexture(texture);
}

void mtISprite::ChangeTextureShared(const std::shared_ptr<mtITexture>& texture) {
  if (texture->GetHitCompanion()) SetHitTexture(texture->GetHitCompanion());
  ChangeTexture(texture);
}

void mtISprite::SetHitTexture(const std::shared_ptr<mtITexture>& texture) {
  hitTexture_ = texture;
  while (hitTexture_ && hitTexture_->GetHitCompanion()) hitTexture_ = hitTexture_->GetHitCompanion();
}

float mtISprite::GetScaleInTree() const {
  // The two topmost levels turn scene units into display pixels, so they do not count.
  float scale = GetScale();
  for (const mtISpriteBase* ancestor = GetParent();
       ancestor && ancestor->GetParent() && ancestor->GetParent()->GetParent(); ancestor = ancestor->GetParent()) {
    scale *= ancestor->GetScale();
  }
  return scale;
}

ScreenBounds mtISprite::GetScreenBounds() const {
  const std::shared_ptr<mtITexture>& texture = GetClickableTexture();
  const mtPoint unscaled = texture ? mtPoint(texture->GetWidth(), texture->GetHeight()) : mtPoint();
  const mtPoint size = ToPoint(ToVec2(unscaled) * GetScaleInTree());
  const mtPoint topLeft = GetScreenPosition() - mtPoint(size.x >> 1, size.y >> 1);
  return {topLeft, topLeft + size};
}

bool mtISprite::HitTest(const mtPoint& point, int threshold) const {
  return GetTexture() && HitTestTexture(*GetTexture(), point, threshold);
}

bool mtISprite::HitTestPoint(const mtPoint& point, int threshold) const {
  return GetClickableTexture() && HitTestTexture(*GetClickableTexture(), point, threshold);
}

int mtISprite::GetAlphaAt(const mtPoint& point) const {
  return GetTexture() ? GetTextureAlphaAt(*GetTexture(), point) : 0;
}

bool mtISprite::Overlaps(const std::shared_ptr<mtISprite>& other) const {
  const ScreenBounds own = GetScreenBounds();
  const ScreenBounds others = other->GetScreenBounds();
  const int left = std::max(own.topLeft.x, others.topLeft.x);
  const int right = std::min(own.bottomRight.x, others.bottomRight.x);
  const int bottom = std::min(own.bottomRight.y, others.bottomRight.y);
  for (int y = std::max(own.topLeft.y, others.topLeft.y); y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (HitTestPoint({x, y}, kAnyOpaquePixel) && other->HitTestPoint({x, y}, kAnyOpaquePixel)) return true;
    }
  }
  return false;
}

const std::shared_ptr<mtITexture>& mtISprite::GetClickableTexture() const {
  return hitTexture_ ? hitTexture_ : GetTexture();
}

std::shared_ptr<mtISprite> CreateSprite(const std::shared_ptr<mtITexture>& texture) {
  std::shared_ptr<mtISprite> sprite = CreateSprite();
  sprite->SetTextureShared(texture);
  return sprite;
}
