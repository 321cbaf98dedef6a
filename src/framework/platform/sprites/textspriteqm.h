#pragma once

#include "engine/core/sprites/textsprite.h"
#include "framework/platform/sprites/enginesprite.h"
#include "framework/platform/sprites/textsprite.h"

/// Leaves the layout and the drawing to the engine's text sprite.
class mtCTextSpriteQM final : public mtCEngineSprite<mtITextSprite, FH50::TTextSprite> {
 public:
  explicit mtCTextSpriteQM(const mtTextSpriteDesc& description);

  void SetPosition(const mtPoint& position) override;
  void SetScale(float /*scale*/) override {}
  int GetWidth() const override { return engineSprite_->GetWidth(); }
  int GetHeight() const override { return engineSprite_->GetHeight(); }
  void SetColour(const std::shared_ptr<mtIColour>& colour) override {
    engineSprite_->SetColour(ToEngineColour(*colour));
  }

  void SetText(const TString& text) override { engineSprite_->SetText(text); }
  TString GetText() const override { return engineSprite_->GetText(); }
  int GetTextWidth() const override;
  int GetTextHeight() const override;
  void SetBoxSize(int width, int height) override;
  void SetAlignment(TextAlignment alignment) override;
  bool HasGlyph(char32_t character) const override;
  bool CanDraw(char32_t character) const override;
};
