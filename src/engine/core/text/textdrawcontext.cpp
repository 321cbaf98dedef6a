#include "engine/core/text/textdrawcontext.h"

#include <cmath>
#include <utility>

#include "engine/core/math/convert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/text/minivecdraw.h"
#include "engine/core/text/minivecfont.h"
#include "engine/core/text/mvecformat.h"
#include "engine/core/text/textgraphic.h"
#include "engine/platform/app/platformdata.h"

namespace FH50 {
namespace {

/// The width of the stroke that makes text bold, as a share of the font size.
constexpr float kBoldStroke = 0.0125f;

// In quarter pixels.
constexpr int kCaretWidth = 3;
constexpr int kUnderlineTop = 8;
constexpr int kUnderlineBottom = 11;

TBytes RectangleOutline(const TRect& rect) {
  TBytes outline = {static_cast<uint8_t>(mvec::Command::kFillA), mvec::kTextFill};
  const auto add = [&outline](mvec::Command command, int x, int y) {
    outline.push_back(static_cast<uint8_t>(command));
    for (int coordinate : {x, y}) {
      const int16_t steps = SaturateTo<int16_t>(coordinate * mvec::kStepsPerUnit);
      outline.push_back(static_cast<uint8_t>(steps));
      outline.push_back(static_cast<uint8_t>(steps >> 8));
    }
  };
  add(mvec::Command::kMoveTo, rect.left, rect.top);
  add(mvec::Command::kLineTo, rect.right, rect.top);
  add(mvec::Command::kLineTo, rect.right, rect.bottom);
  add(mvec::Command::kLineTo, rect.left, rect.bottom);
  add(mvec::Command::kLineTo, rect.left, rect.top);
  outline.push_back(static_cast<uint8_t>(mvec::Command::kEnd));
  return outline;
}

}  // namespace

TTextDrawContext::TTextDrawContext(const TTextGraphic& graphic, const TVec2& position, uint32_t clipHeight, float scale,
                                   float alpha, const std::shared_ptr<TTexture>& target)
    : graphic_(graphic),
      target_(target),
      drawer_(TQmMiniVecDraw::Instance()),
      clipHeight_(static_cast<float>(clipHeight)),
      scale_(scale),
      alpha_(alpha),
      direction_(graphic.cos_, graphic.sin_),
      origin_(position),
      sizeScale_(scale) {
  if (!target) PlaceOnScreen();
}

// The drawer's lines bypass the viewport, so what the viewport would do to them is done here.
void TTextDrawContext::PlaceOnScreen() {
  const TRenderer& renderer = TRenderer::Instance();
  const TRect viewport = renderer.GetViewport();
  origin_ += TVec2(viewport.left, viewport.top);
  if (!renderer.IsDrawingToScreen()) return;

  const TPlatformData& platform = *TPlatform::Instance()->GetData();
  const TPoint centring = platform.GetCenteringOffset();
  origin_ += TVec2(centring.x, centring.y);
  viewScaled_ = platform.GetViewScale(viewScale_);
  if (!viewScaled_) viewScale_ = 1;
  sizeScale_ *= viewScale_;
}

void TTextDrawContext::Draw() {
  const TTextLayout& layout = graphic_.layout_;
  lineTop_ = layout.yOrigin / scale_ + layout.yShift;
  origin_.y -= (graphic_.scroll_ - std::trunc(graphic_.scroll_)) * graphic_.GetFontSize() * scale_;
  for (const TTextLine& line : graphic_.GetShownLines()) {
    const float bottom = (lineTop_ + graphic_.GetFontSize()) * scale_;
    if (bottom >= 0 && bottom <= clipHeight_) DrawLine(line);
    lineTop_ += static_cast<float>(graphic_.lineSpacing_) + line.height;
  }
  drawer_.End();
}

void TTextDrawContext::DrawLine(const TTextLine& line) {
  pen_ = {};
  italic_ = false;
  for (const TTextRun& run : line.runs) {
    MovePen(run.GetSlantGap(std::exchange(italic_, run.style.italic)) * sizeScale_);
    const TVec2 runStart = pen_;
    if (run.style.outlineWidth != 0) DrawRun(line, run, Pass::kOutline);
    pen_ = runStart;
    DrawRun(line, run, Pass::kBody);
  }
}

void TTextDrawContext::DrawRun(const TTextLine& line, const TTextRun& run, Pass pass) {
  const TVec2 lineOrigin = GetLineOrigin(line, run);
  drawer_.Begin(lineOrigin.x, lineOrigin.y, target_);
  const TShapeTransform transform = PrepareInk(run, pass);

  const TVec2 runStart = pen_;
  DrawCharacters(run, transform);
  if (run.style.underline && pass == Pass::kBody) DrawUnderline(runStart, Dot(pen_ - runStart, direction_));
  if (run.tabPosition != 0) pen_ = direction_ * (run.tabPosition * sizeScale_);
  if (run.cursor) DrawCaret(run, transform);
}

TVec2 TTextDrawContext::GetLineOrigin(const TTextLine& line, const TTextRun& run) const {
  const float baseline = static_cast<float>(line.baseline) / kSubPixels + (run.style.wide ? line.wideOutline : 0);
  const TVec2 upright(line.xShift * scale_ + line.xOffset, (baseline + lineTop_) * scale_);
  const TVec2 arm = upright - graphic_.rotationCentre_;
  const TVec2 across(-direction_.y, direction_.x);
  const TVec2 inBox =
      direction_ == TVec2(1, 0) ? upright : graphic_.rotationCentre_ + direction_ * arm.x + across * arm.y;
  if (!viewScaled_) return origin_ + inBox;
  return TVec2(std::trunc(origin_.x * viewScale_ + 0.5f), std::trunc(origin_.y * viewScale_ + 0.5f)) +
         inBox * viewScale_;
}

TShapeTransform TTextDrawContext::PrepareInk(const TTextRun& run, Pass pass) {
  const TTextStyle& style = run.style;
  const bool hovered = graphic_.hoverLink_.HasText() && graphic_.hoverLink_ == style.linkId;
  const TColor& colour = hovered ? style.linkColour : run.colour;
  const float boldWidth = style.bold ? run.size * sizeScale_ * kBoldStroke : 0;

  TShapeTransform transform{.cos = direction_.x, .sin = direction_.y, .italic = style.italic};
  if (pass == Pass::kOutline) {
    // The body is left transparent, which cuts the ring out of the stroke.
    transform.strokeWidths = {style.outlineWidth * viewScale_ + boldWidth, boldWidth};
    drawer_.SetColour(StrokeSlot(0), style.outlineColour, alpha_);
    drawer_.SetColour(StrokeSlot(1), colour, 0);
    drawer_.SetColour(kFillSlot, colour, 0);
  } else {
    transform.strokeWidths = {boldWidth, 0};
    drawer_.SetColour(StrokeSlot(0), colour, alpha_);
    drawer_.SetColour(kFillSlot, colour, alpha_);
  }
  return transform;
}

void TTextDrawContext::DrawCharacters(const TTextRun& run, TShapeTransform transform) {
  const TMiniVecFont& font = *run.font;
  const float tracking = run.style.wide ? kSubPixels * run.style.outlineWidth * sizeScale_ : 0;
  transform.scaleX = run.scale * sizeScale_;
  for (size_t index = run.begin; index < run.end;) {
    const int glyph = FindShownGlyph(font, TakeCharacter(graphic_.characters_, index));
    if (glyph == TMiniVecFont::kNoGlyph) continue;
    transform.scaleY = font.GetFitScale(glyph) * transform.scaleX;
    MovePen(tracking);
    drawer_.DrawGlyph(font.GetOutline(glyph), transform, RoundToInt(pen_.x), TruncateToInt(pen_.y));
    MovePen(font.GetAdvance(glyph) * transform.scaleX + tracking);
  }
}

void TTextDrawContext::DrawCaret(const TTextRun& run, TShapeTransform transform) {
  transform.scaleY = run.scale * sizeScale_;
  const TRect bar(0, -RoundToInt(run.font->GetAscent()), kCaretWidth, RoundToInt(run.font->GetDescent()));
  drawer_.DrawOutline(RectangleOutline(bar), transform, RoundToInt(pen_.x), TruncateToInt(pen_.y));
}

void TTextDrawContext::DrawUnderline(const TVec2& start, float length) {
  const TShapeTransform transform{.scaleX = length, .cos = direction_.x, .sin = direction_.y};
  drawer_.DrawOutline(RectangleOutline({0, kUnderlineTop, 1, kUnderlineBottom}), transform, RoundToInt(start.x),
                      TruncateToInt(start.y));
}

}  // namespace FH50
