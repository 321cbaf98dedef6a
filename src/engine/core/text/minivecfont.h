#pragma once

#include <vector>

#include "engine/core/base/bytereader.h"

namespace FH50 {

/// A vector font, read from the image of a ".mvec" file (see mvecformat.h). Metrics are in the font's own units.
class TMiniVecFont {
 public:
  static constexpr int kNoGlyph = -1;

  /// An image that is no such file, or whose glyph table is cut off, gives a font without glyphs.
  explicit TMiniVecFont(TBytes image);
  TMiniVecFont(const TMiniVecFont&) = delete;
  TMiniVecFont& operator=(const TMiniVecFont&) = delete;

  /// The index of a character's glyph, or `kNoGlyph`.
  int FindGlyph(char32_t code) const;
  bool Has(char32_t code) const { return FindGlyph(code) != kNoGlyph; }
  bool IsEmpty() const { return codes_.empty(); }
  /// Whether the file ends before the outline of some glyph.
  bool IsCutOff() const;

  // An index that is no glyph's has no size and no outline.
  float GetAdvance(int index) const { return At(index).advance; }
  float GetLeftEdge(int index) const { return At(index).left; }
  float GetRightEdge(int index) const { return At(index).right; }
  /// Below 1 for a glyph that must be squeezed vertically to stay within its line.
  float GetFitScale(int index) const { return At(index).fitScale; }
  /// From the glyph's first command to the end of the file. Valid as long as the font.
  TByteSpan GetOutline(int index) const { return At(index).outline; }

  /// The height of "W". Always positive.
  float GetAscent() const { return ascent_; }
  /// How far the ASCII characters other than "_" reach below the baseline.
  float GetDescent() const { return descent_; }
  /// The share of a line's height that ascent and descent fill.
  static constexpr float GetEmFraction() { return 1 - kTopMargin - kBottomMargin; }
  /// The room in a line above the ascent, or below the descent.
  float GetMargin(bool top) const {
    return (ascent_ + descent_) * (top ? kTopMargin : kBottomMargin) / GetEmFraction();
  }

 private:
  static constexpr float kTopMargin = 0.15f;
  static constexpr float kBottomMargin = 0.05f;

  struct Glyph {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float advance = 0;
    float fitScale = 1;
    TByteSpan outline;
  };

  const Glyph& At(int index) const;
  void ReadGlyphTable();
  void MeasureLine();

  TBytes image_;
  std::vector<char32_t> codes_;
  std::vector<Glyph> glyphs_;
  float ascent_ = 0;
  float descent_ = 0;
};

}  // namespace FH50
