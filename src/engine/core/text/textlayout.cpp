#include "engine/core/text/textlayout.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/math/convert.h"
#include "engine/core/text/fontregistry.h"
#include "engine/core/text/minivecfont.h"
#include "engine/core/text/mvecformat.h"
#include "engine/core/text/spanrasteriser.h"
#include "engine/core/text/textflags.h"

namespace FH50 {
namespace {

constexpr char32_t kSoftHyphen = 0xAD;
/// Marks where a word that has no blank, such as a path, may go on in the next line.
constexpr char32_t kZeroWidthSpace = 0x200B;

int ToPixels(float quarterPixels) { return RoundToInt(quarterPixels) / kSubPixels; }

/// How far the text has been read, and what holds there. It carries over from line to line.
struct Reading {
  size_t index = 0;
  TMarkupState markup;
  bool inFallbackFont = false;
};

/// Fills one line from the text.
class LineBuilder {
 public:
  /// Without a `wrapWidth`, in pixels, only the text itself ends the line.
  LineBuilder(std::u32string_view text, Reading& reading, std::optional<int> wrapWidth)
      : text_(text), reading_(reading), wrapWidth_(wrapWidth) {}

  TTextLine Build(int boxWidth, int alignment) {
    while (!lineEnded_ && reading_.index < text_.size()) BuildRun();
    MeasureHeight();
    Align(boxWidth, alignment);
    return std::move(line_);
  }

 private:
  /// A place where the line can end if a later character does not fit.
  struct BreakPoint {
    size_t run;
    size_t end;     ///< Of that run's characters.
    float pen;      ///< After them.
    Reading after;  ///< Where the next line starts.
  };

  TTextRun& Run() { return line_.runs.back(); }

  void BuildRun() {
    OpenRun();
    runEnded_ = false;
    runHasGlyphs_ = false;
    while (!runEnded_ && !lineEnded_ && reading_.index < text_.size()) {
      if (const auto tag = reading_.markup.ParseTextMarkup(text_, reading_.index)) {
        TakeTag(*tag);
      } else {
        ReadCharacter();
      }
    }
    Run().endX = ToPixels(pen_);
    if (!runHasGlyphs_) Run().size = Run().baseline = 0;
  }

  void OpenRun() {
    const TFontSpec& spec = reading_.markup.GetFont();
    faceFont_ = &LookUpFont(spec.face);
    const TMiniVecFont& font = reading_.inFallbackFont ? fallbackFont_ : *faceFont_;

    TTextRun& run = line_.runs.emplace_back();
    run.font = &font;
    run.size = spec.size;
    run.scale = font.GetEmFraction() * spec.size * kSubPixels / (font.GetAscent() + font.GetDescent());
    run.baseline = TruncateToInt((font.GetMargin(true) + font.GetAscent()) * run.scale);
    run.colour = spec.colour;
    run.style = reading_.markup.GetStyle();
    run.begin = run.end = reading_.index;
    run.startX = ToPixels(pen_);

    slantGap_ = run.GetSlantGap(std::exchange(italic_, run.style.italic));
    pen_ += slantGap_;
  }

  void TakeTag(const TMarkupEffect& tag) {
    // A line that holds only a break or a caret is still as high as its font.
    runHasGlyphs_ |= tag.cursor || tag.lineBreak;
    if (tag.cursor && reading_.index == Run().begin) pen_ -= slantGap_;
    if (tag.tabPosition != 0) pen_ = static_cast<float>(tag.tabPosition);
    Run().cursor = tag.cursor;
    Run().tabPosition = tag.tabPosition;
    reading_.index += tag.consumed;
    pad_ = tag.pad;
    lineEnded_ = tag.lineBreak || tag.alignmentChanged;
    runEnded_ = true;
  }

  void ReadCharacter() {
    const size_t start = reading_.index;
    size_t next = start;
    const char32_t c = TakeCharacter(text_, next);
    runHasGlyphs_ = true;

    const bool needsFallback = NeedsFallbackFont(c);
    if (needsFallback != reading_.inFallbackFont) {
      reading_.inFallbackFont = needsFallback;
      runEnded_ = true;
      return;
    }

    reading_.index = next;
    if (c == U'\n') {
      lineEnded_ = true;
      return;
    }
    if ((c == U' ' || c == kZeroWidthSpace) && pen_ != 0) MarkBreak(start);

    const float penBefore = pen_;
    const bool isFirst = !hasInk_;
    const float width = AdvancePen(c);
    if (Overflows()) {
      if (!breakPoint_ && isFirst) MarkBreak(next);
      return breakPoint_ ? EndAtBreakPoint() : EndBefore(start, penBefore);
    }
    if (c != kSoftHyphen) {
      Run().end = next;
      return;
    }

    // The hyphen shows only if the line comes to end here.
    MarkBreak(next);
    pen_ -= width;
    overhang_ = 0;
    runEnded_ = true;
  }

  bool NeedsFallbackFont(char32_t c) const {
    if (faceFont_->Has(c)) return false;
    if (fallbackFont_.Has(c)) return true;
    // What neither font has is drawn as its stand-in, by the font that has that.
    const char32_t standIn = StandInFor(c);
    return !faceFont_->Has(standIn) && (reading_.inFallbackFont || fallbackFont_.Has(standIn));
  }

  /// Moves the pen past the ink of a character and returns the character's width.
  float AdvancePen(char32_t c) {
    const TTextRun& run = Run();
    const int glyph = FindShownGlyph(*run.font, c);
    if (glyph == TMiniVecFont::kNoGlyph) return 0;

    const float tracking = run.style.wide ? 2 * kSubPixels * run.style.outlineWidth : 0;
    const float advance = run.font->GetAdvance(glyph) * run.scale + tracking;
    const float width = std::max(advance, run.font->GetRightEdge(glyph) * run.scale);
    pen_ += width - overhang_;
    overhang_ = width - advance;
    if (!std::exchange(hasInk_, true)) {
      lead_ = kSubPixels - run.font->GetLeftEdge(glyph) * run.scale;
      pen_ += lead_;
    }
    return width;
  }

  bool Overflows() const { return wrapWidth_ && RoundToInt(pen_ + kSubPixels) > int64_t{kSubPixels} * *wrapWidth_; }

  void MarkBreak(size_t end) { breakPoint_ = BreakPoint{line_.runs.size() - 1, end, pen_, reading_}; }

  void EndAtBreakPoint() {
    line_.runs.resize(breakPoint_->run + 1);
    Run().end = breakPoint_->end;
    Run().cursor = false;
    Run().tabPosition = 0;
    pen_ = breakPoint_->pen;
    reading_ = std::move(breakPoint_->after);
    lineEnded_ = true;
  }

  void EndBefore(size_t index, float pen) {
    reading_.index = index;
    pen_ = pen;
    lineEnded_ = true;
  }

  void MeasureHeight() {
    for (const TTextRun& run : line_.runs) {
      line_.height = std::max(line_.height, run.size);
      line_.baseline = std::max(line_.baseline, run.baseline);
      if (run.style.wide) line_.wideOutline = std::max(line_.wideOutline, run.style.outlineWidth);
    }
    line_.height = TruncateToInt(2.0 * line_.wideOutline + line_.height + pad_);
  }

  void Align(int boxWidth, int alignment) {
    const float anchor = HorizontalAnchor(alignment);
    line_.xOffset = anchor == 1 ? TruncateToInt(boxWidth - 1.0) : TruncateToInt(boxWidth * double{anchor});
    line_.xShift = -anchor * ToPixels(pen_) + lead_ / kSubPixels + 0.5f;
  }

  const std::u32string_view text_;
  Reading& reading_;
  const std::optional<int> wrapWidth_;
  const TMiniVecFont& fallbackFont_ = LookUpFont(kFallbackFontName);

  TTextLine line_;
  std::optional<BreakPoint> breakPoint_;
  float pen_ = 0;       ///< Quarter pixels, at the right end of the ink so far.
  float overhang_ = 0;  ///< How far the last glyph's ink reaches beyond its advance.
  float lead_ = 0;      ///< Puts the first glyph's ink one pixel into the line.
  int pad_ = 0;
  bool hasInk_ = false;
  bool italic_ = false;
  bool lineEnded_ = false;

  const TMiniVecFont* faceFont_ = nullptr;
  float slantGap_ = 0;
  bool runEnded_ = false;
  bool runHasGlyphs_ = false;
};

}  // namespace

bool ShowsNothing(char32_t c) {
  const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  return c < U' ' || within(0x7F, 0x9F) || c == kSoftHyphen || c == 0x34F || c == 0x61C || c == 0x180E ||
         within(0x200B, 0x200F) || within(0x2028, 0x202E) || within(0x2060, 0x206F) || within(0xFE00, 0xFE0F) ||
         c == 0xFEFF || within(0xFFF9, 0xFFFB) || within(0xE0000, 0xE0FFF);
}

bool IsBlank(char32_t c) {
  return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

char32_t StandInFor(char32_t character) {
  if (ShowsNothing(character)) return character;
  return IsBlank(character) ? U' ' : mvec::kStandIn;
}

int FindShownGlyph(const TMiniVecFont& font, char32_t character) {
  const int glyph = font.FindGlyph(character);
  return glyph != TMiniVecFont::kNoGlyph ? glyph : font.FindGlyph(StandInFor(character));
}

float TTextRun::GetSlantGap(bool previousItalic) const {
  if (style.italic == previousItalic) return 0;
  return scale / kItalicRise * (previousItalic ? font->GetAscent() : font->GetDescent());
}

TTextLayout LayOutMarkedUpText(std::u32string_view text, const TFontSpec& font, int width, int height, int flags) {
  TTextLayout layout;
  Reading reading{0, TMarkupState(font)};
  double textHeight = 0;
  while (reading.index < text.size()) {
    const int alignment = reading.markup.GetAlignment().value_or(flags);
    LineBuilder builder(text, reading, flags & kNoWrap ? std::nullopt : std::optional(width));
    layout.lines.push_back(builder.Build(width, alignment));
    textHeight += layout.lines.back().height;
  }

  layout.textHeight = TruncateToInt(textHeight);
  layout.yOrigin = TruncateToInt(height * double{VerticalAnchor(flags)});
  layout.yShift = -VerticalAnchor(flags) * layout.textHeight;
  return layout;
}

}  // namespace FH50
