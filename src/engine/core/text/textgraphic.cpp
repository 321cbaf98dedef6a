#include "engine/core/text/textgraphic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/core/math/convert.h"
#include "engine/core/text/fontregistry.h"
#include "engine/core/text/minivecfont.h"
#include "engine/core/text/textdrawcontext.h"

namespace FH50 {

std::unique_ptr<TTextGraphic> TTextGraphic::Create(const TString& text, int width, int height, int flags,
                                                   const TString& face, int size, const TColor& colour) {
  std::unique_ptr<TTextGraphic> graphic(new TTextGraphic);
  graphic->SetFont(face);
  graphic->SetFontSize(size);
  graphic->SetColour(colour);
  graphic->SetSize(width, height);
  graphic->SetFlags(flags);
  graphic->SetText(text);
  return graphic;
}

template <typename T>
void TTextGraphic::Change(T& field, const T& value) {
  if (field == value) return;
  field = value;
  LayOut();
}

void TTextGraphic::LayOut() { layout_ = LayOutMarkedUpText(characters_, font_, width_, height_, flags_); }

void TTextGraphic::SetText(const TString& text) {
  if (text == text_) return;
  text_ = text;
  characters_.resize(text.Length());
  for (int i = 0; i < text.Length(); ++i) characters_[i] = text.CharAt(i);
  LayOut();
}

void TTextGraphic::SetFont(const TString& face) { Change(font_.face, face.IsEmpty() ? kBuiltInFontName : face); }
void TTextGraphic::SetFontSize(int size) { Change(font_.size, size); }
void TTextGraphic::SetFlags(int flags) { Change(flags_, flags); }
void TTextGraphic::SetColour(const TColor& colour) { Change(font_.colour, colour); }

void TTextGraphic::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  LayOut();
}

void TTextGraphic::SetRotation(float degrees, int centreX, int centreY) {
  constexpr float kUprightTolerance = 0.0001f;
  const double angle = degrees * std::numbers::pi / 180;
  cos_ = static_cast<float>(std::cos(angle));
  sin_ = static_cast<float>(std::sin(angle));
  if (std::abs(cos_ - 1) < kUprightTolerance && std::abs(sin_) < kUprightTolerance) {
    cos_ = 1;
    sin_ = 0;
  }
  rotationCentre_ = TVec2(static_cast<float>(centreX), static_cast<float>(centreY));
}

std::span<const TTextLine> TTextGraphic::GetShownLines() const {
  return std::span(layout_.lines).subspan(std::clamp(TruncateToInt(scroll_), 0, GetLineCount()));
}

void TTextGraphic::Draw(const TVec2& position, uint32_t clipHeight, float scale, float alpha,
                        const std::shared_ptr<TTexture>& target) const {
  if (scale > 0 && !layout_.lines.empty()) TTextDrawContext(*this, position, clipHeight, scale, alpha, target).Draw();
}

TString TTextGraphic::LinkAt(const TVec2& point) const {
  float top = layout_.yOrigin + layout_.yShift;
  for (const TTextLine& line : GetShownLines()) {
    if (point.y >= top - lineSpacing_ && point.y < top + line.height) {
      const float x = point.x - line.xOffset - line.xShift;
      for (const TTextRun& run : line.runs) {
        if (x >= run.startX && x < run.endX) return run.style.linkId;
      }
    }
    top += static_cast<float>(lineSpacing_) + line.height;
  }
  return {};
}

bool TTextGraphic::SetHoverPoint(const TVec2* point) {
  const TString link = point ? LinkAt(*point) : TString();
  return std::exchange(hoverLink_, link) != link;
}

TRect TTextGraphic::GetBounds(float scale) const {
  TRect bounds;
  bounds.top = TruncateToInt(layout_.yOrigin + std::trunc(layout_.yShift * scale));
  bounds.bottom = TruncateToInt(layout_.textHeight * scale + bounds.top);
  if (!GetShownLines().empty()) bounds.left = std::numeric_limits<int32_t>::max();
  for (const TTextLine& line : GetShownLines()) {
    const float start = line.xOffset + line.xShift * scale;
    bounds.left = std::min(bounds.left, TruncateToInt(start + line.runs.front().startX * scale));
    bounds.right = std::max(bounds.right, TruncateToInt(start + line.runs.back().endX * scale));
  }
  return bounds;
}

int TTextGraphic::GetFirstFittingLine(float scale) const {
  float filled = 0;
  for (int index = GetLineCount() - 1; index >= 0; --index) {
    filled += (static_cast<float>(lineSpacing_) + layout_.lines[index].height) * scale;
    if (filled > height_) return index + 1;
  }
  return 0;
}

bool TTextGraphic::HasGlyph(char32_t code, bool allowDefault) const {
  return LookUpFont(font_.face).Has(code) || (allowDefault && LookUpFont(kFallbackFontName).Has(code));
}

}  // namespace FH50
