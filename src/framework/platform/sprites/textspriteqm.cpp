#include "framework/platform/sprites/textspriteqm.h"

#include "engine/core/text/textgraphic.h"
#include "framework/platform/text/font.h"

namespace {

constexpr int kHorizontalFlags = FH50::kHAlignCenter | FH50::kHAlignRight;

int ToBoxSide(int size) { return static_cast<int16_t>(size); }

std::shared_ptr<FH50::TTextSprite> CreateEngineText(const mtTextSpriteDesc& description) {
  return FH50::TTextSprite::Create(ToBoxSide(description.width), 2 * ToBoxSide(description.height),
                                   static_cast<int>(description.alignment) | FH50::kVAlignCenter,
                                   description.font->GetName(), description.font->GetSize(),
                                   ToEngineColour(*description.colour));
}

}  // namespace

mtCTextSpriteQM::mtCTextSpriteQM(const mtTextSpriteDesc& description) : mtCEngineSprite(CreateEngineText(description)) {
  SetPosition({});
  SetText(description.text);
}

void mtCTextSpriteQM::SetPosition(const mtPoint& position) {
  // The engine places the edge of the box that the text is aligned to.
  const mtPoint halfBox(GetWidth() / 2, 0);
  const int alignment = engineSprite_->GetAlignment() & kHorizontalFlags;
  mtPoint anchor = position;
  if (alignment == FH50::kHAlignLeft) anchor -= halfBox;
  if (alignment == FH50::kHAlignRight) anchor += halfBox;
  mtCEngineSprite::SetPosition(anchor);
}

int mtCTextSpriteQM::GetTextWidth() const { return engineSprite_->GetTextGraphic().GetBounds(1.0f).Width(); }

int mtCTextSpriteQM::GetTextHeight() const { return engineSprite_->GetTextGraphic().GetBounds(1.0f).Height(); }

void mtCTextSpriteQM::SetBoxSize(int width, int height) { engineSprite_->SetSize(ToBoxSide(width), ToBoxSide(height)); }

void mtCTextSpriteQM::SetAlignment(TextAlignment alignment) {
  engineSprite_->SetAlignment((engineSprite_->GetAlignment() & ~kHorizontalFlags) | static_cast<int>(alignment));
}

bool mtCTextSpriteQM::HasGlyph(char32_t character) const {
  return engineSprite_->GetTextGraphic().HasGlyph(character, false);
}

bool mtCTextSpriteQM::CanDraw(char32_t character) const {
  return engineSprite_->GetTextGraphic().HasGlyph(character, true);
}

std::shared_ptr<mtITextSprite> CreateTextSprite(const mtTextSpriteDesc& description) {
  return std::make_shared<mtCTextSpriteQM>(description);
}
