#include "engine/core/text/minivecfont.h"

#include <algorithm>
#include <utility>

#include "engine/core/text/mvecformat.h"

namespace FH50 {

TMiniVecFont::TMiniVecFont(TBytes image) : image_(std::move(image)) {
  ReadGlyphTable();
  MeasureLine();
}

int TMiniVecFont::FindGlyph(char32_t code) const {
  int low = 0;
  int high = static_cast<int>(codes_.size());
  while (low < high) {
    const int middle = (low + high) / 2;
    if (codes_[middle] == code) return middle;
    if (codes_[middle] < code) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return kNoGlyph;
}

bool TMiniVecFont::IsCutOff() const {
  return std::ranges::any_of(glyphs_, [](const Glyph& glyph) { return glyph.outline.empty(); });
}

const TMiniVecFont::Glyph& TMiniVecFont::At(int index) const {
  static const Glyph kNone;
  return static_cast<size_t>(index) < glyphs_.size() ? glyphs_[index] : kNone;
}

void TMiniVecFont::ReadGlyphTable() {
  TByteReader reader(image_);
  if (reader.ReadText(mvec::kMagic.size()) != mvec::kMagic) return;
  const size_t count = reader.ReadU16();
  reader.Seek(mvec::kHeaderSize);
  if (!reader.Holds(count, mvec::kRecordSize)) return;

  glyphs_.resize(count);
  for (Glyph& glyph : glyphs_) {
    codes_.push_back(reader.ReadU32());
    for (float* metric : {&glyph.left, &glyph.right, &glyph.top, &glyph.bottom, &glyph.advance}) {
      *metric = reader.ReadI16() / mvec::kStepsPerUnit;
    }
    glyph.outline = TByteSpan(image_).subspan(std::min<size_t>(reader.ReadU32(), image_.size()));
  }
}

void TMiniVecFont::MeasureLine() {
  ascent_ = -At(FindGlyph(U'W')).top;
  if (ascent_ <= 0) {
    // Layout divides by the font's height, so a font of symbols or digits goes by its tallest glyph.
    ascent_ = 1;
    for (const Glyph& glyph : glyphs_) ascent_ = std::max(ascent_, -glyph.top);
  }
  for (char32_t code = 0; code < 128; ++code) {
    if (code != U'_') descent_ = std::max(descent_, At(FindGlyph(code)).bottom);
  }

  const float roomAbove = ascent_ + GetMargin(true);
  const float roomBelow = descent_ + GetMargin(false);
  for (Glyph& glyph : glyphs_) glyph.fitScale = 1 / std::max({1.0f, -glyph.top / roomAbove, glyph.bottom / roomBelow});
}

}  // namespace FH50
