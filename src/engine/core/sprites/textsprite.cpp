#include "engine/core/sprites/textsprite.h"

#include <cmath>

#include "engine/core/math/convert.h"
#include "engine/core/text/textgraphic.h"
#include "engine/core/textures/texture.h"

namespace FH50 {
namespace {

constexpr int kInitialFontSize = 10;
constexpr TColor kInitialColour(0, 0, 0, 255);

}  // namespace

std::shared_ptr<TTextSprite> TTextSprite::Create(int width, int height, int alignment, const TString& font,
                                                 int fontSize, const TColor& colour, int32_t drawOrder) {
  auto sprite = std::make_shared<TTextSprite>(width, height, drawOrder);
  sprite->SetColour(colour);
  sprite->SetAlignment(alignment);
  sprite->SetFont(font);
  sprite->SetFontSize(fontSize);
  return sprite;
}

TTextSprite::TTextSprite(int width, int height, int32_t drawOrder)
    : TSprite(drawOrder),
      textGraphic_(TTextGraphic::Create({}, width, height, 0, {}, kInitialFontSize, kInitialColour)) {}

TTextSprite::~TTextSprite() = default;

void TTextSprite::SetText(const TString& text) { textGraphic_->SetText(text); }
void TTextSprite::SetColour(const TColor& colour) { textGraphic_->SetColour(colour); }
void TTextSprite::SetFont(const TString& font) { textGraphic_->SetFont(font); }
void TTextSprite::SetFontSize(int size) { textGraphic_->SetFontSize(size); }
void TTextSprite::SetAlignment(int flags) { textGraphic_->SetFlags(flags); }
void TTextSprite::SetSize(int width, int height) { textGraphic_->SetSize(width, height); }

TString TTextSprite::GetText() const { return textGraphic_->GetText(); }
int TTextSprite::GetAlignment() const { return textGraphic_->GetFlags(); }
int TTextSprite::GetWidth() const { return textGraphic_->GetWidth(); }
int TTextSprite::GetHeight() const { return textGraphic_->GetHeight(); }

void TTextSprite::DrawSelf(const TDrawSpec& spec) {
  TSprite::DrawSelf(spec);

  const TVec2 alignOffset(GetWidth() * HorizontalAnchor(GetAlignment()), GetHeight() * VerticalAnchor(GetAlignment()));
  const TVec2 xAxis(spec.matrix[0].x, spec.matrix[0].y);
  const TVec2 position(spec.matrix[2].x, spec.matrix[2].y);
  const float degrees = std::atan2(xAxis.y, xAxis.x) * 180 / kPi;
  textGraphic_->SetRotation(degrees, TruncateToInt(alignOffset.x), TruncateToInt(alignOffset.y));
  textGraphic_->Draw(position - alignOffset, static_cast<uint32_t>(GetHeight()), xAxis.Length(), spec.alpha);
}

TRect TTextSprite::GetBounds(const TDrawSpec& parentSpec, int32_t depth) {
  const TDrawSpec spec = drawSpec.Concat(parentSpec);
  const std::shared_ptr<TTexture>& drawable = GetDrawable();
  if (!drawable) return BoundsOf({}, spec, depth);

  const TVec2 size = spec.flags & TDrawSpec::kUseSourceRect ? TVec2(spec.sourceRect.Width(), spec.sourceRect.Height())
                                                            : TVec2(drawable->GetWidth(), drawable->GetHeight());
  const TVec2 origin = spec.flags & TDrawSpec::kUseOffset ? -spec.offset : size * -0.5f;
  QuadCorners corners = {origin, origin + TVec2(size.x, 0), origin + size, origin + TVec2(0, size.y)};
  for (TVec2& corner : corners) corner = corner * spec.matrix;
  return BoundsOf(corners, spec, depth);
}

bool TTextSprite::HitTest(const TPoint& point, const TDrawSpec& parentSpec, int32_t /*threshold*/, int32_t depth) {
  return GetBounds(parentSpec, depth).Contains(point.x, point.y);
}

}  // namespace FH50
