#pragma once

#include <memory>
#include <utility>

#include "engine/core/sprites/sprite.h"
#include "engine/core/textures/texture.h"
#include "framework/platform/sprites/colourqm.h"
#include "framework/platform/types.h"

/// Where a sprite lies in its parent: turned first, then scaled along the parent's axes, then moved.
struct SpritePlacement {
  FH50::TMat3 ToMatrix() const;

  TVec2 position;
  TVec2 scale{1.0f, 1.0f};
  float rotation = 0.0f;
};

/// The draw states of the sprite's engine ancestors, combined.
FH50::TDrawSpec CombineAncestors(const FH50::TSprite& sprite);
/// Draws the sprite, without its engine children, as its ancestors place it.
void DrawEngineSprite(FH50::TSprite& sprite);
mtPoint GetEngineScreenPosition(const FH50::TSprite& sprite);
void DetachEngineSprite(const std::shared_ptr<FH50::TSprite>& sprite);

inline mtPoint GetTranslation(const FH50::TMat3& matrix) { return ToPoint({matrix[2].x, matrix[2].y}); }

/// What every 2-D sprite of this platform has in common: an engine sprite that carries its draw state.
template <class Interface, class EngineSprite = FH50::TSprite>
class mtCEngineSprite : public Interface {
 public:
  ~mtCEngineSprite() override { DetachEngineSprite(engineSprite_); }

  void SetPosition(const mtPoint& position) override {
    placement_.position = ToVec2(position);
    engineSprite_->drawSpec.matrix[2] = {placement_.position.x, placement_.position.y, 1.0f};
  }
  mtPoint GetPosition() const override { return ToPoint(placement_.position); }
  mtPoint GetScreenPosition() const override { return GetEngineScreenPosition(*engineSprite_); }
  void SetScale(float scale) override { SetScales(scale, scale); }
  float GetScale() const override { return placement_.scale.x; }
  int GetWidth() const override { return engineSprite_->GetDrawable() ? engineSprite_->GetDrawable()->GetWidth() : 0; }
  int GetHeight() const override {
    return engineSprite_->GetDrawable() ? engineSprite_->GetDrawable()->GetHeight() : 0;
  }
  void SetColour(const std::shared_ptr<mtIColour>& colour) override {
    engineSprite_->drawSpec.colour = ToEngineColour(*colour);
  }
  void SetVisible(bool visible) override { engineSprite_->SetVisible(visible); }
  bool IsVisible() const override { return engineSprite_->IsVisible(); }
  void Draw() override { DrawEngineSprite(*engineSprite_); }
  std::shared_ptr<FH50::TSprite> GetEngineSprite() const override { return engineSprite_; }

 protected:
  explicit mtCEngineSprite(std::shared_ptr<EngineSprite> engineSprite) : engineSprite_(std::move(engineSprite)) {}

  void SetScales(float scaleX, float scaleY) {
    placement_.scale = {scaleX, scaleY};
    RebuildTransform();
  }
  void SetAngle(float radians) {
    placement_.rotation = radians;
    RebuildTransform();
  }
  void RebuildTransform() { engineSprite_->drawSpec.matrix = placement_.ToMatrix(); }

  std::shared_ptr<EngineSprite> engineSprite_;
  SpritePlacement placement_;
};
