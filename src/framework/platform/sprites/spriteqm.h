#pragma once

#include <optional>

#include "framework/platform/sprites/enginesprite.h"
#include "framework/platform/sprites/sprite.h"

/// Shows a framework texture through an engine sprite.
class mtCSpriteQM final : public mtCEngineSprite<mtISprite> {
 public:
  mtCSpriteQM() : mtCEngineSprite(FH50::TSprite::Create()) {}

  int GetWidth() const override;
  int GetHeight() const override;
  void SetColour(const std::shared_ptr<mtIColour>& colour) override;

  void SetTexture(const std::shared_ptr<mtITexture>& texture) override;
  void ChangeTexture(const std::shared_ptr<mtITexture>& texture) override;
  const std::shared_ptr<mtITexture>& GetTexture() const override { return texture_; }
  void CopyFrom(const std::shared_ptr<mtISprite>& other) override;
  void SetMovie(const std::shared_ptr<mtIMovie>& movie) override;
  void SetPixels(std::span<const uint8_t> rgba) override;
  void SetClipRect(int x, int y, int width, int height) override;
  void SetAlphaBlend(bool normal) override;

  void SetScaleX(float scale) override { SetScales(scale, placement_.scale.y); }
  void SetScaleY(float scale) override { SetScales(placement_.scale.x, scale); }
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  void Rotate(float radians) override { SetAngle(placement_.rotation + radians); }
  void SetRotation(float radians) override { SetAngle(radians); }

  bool HasHitMask() const override;

 private:
  bool HitTestTexture(mtITexture& texture, const mtPoint& point, int threshold) const override;
  int GetTextureAlphaAt(mtITexture& texture, const mtPoint& point) const override;
  /// The pixel of `texture` under the point, as if this sprite were showing it; none off it, or while it is hidden.
  std::optional<mtPoint> FindPixel(const mtITexture& texture, const mtPoint& point) const;

  std::shared_ptr<mtITexture> texture_;
};
