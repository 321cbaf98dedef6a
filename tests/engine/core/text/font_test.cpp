#include <gmock/gmock.h>

#include "blockfont.h"
#include "engine/core/text/fontregistry.h"
#include "engine/core/text/glyphcache.h"
#include "engine/core/text/minivecfont.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

TMiniVecFont FontOf(const std::string& file) { return TMiniVecFont(TBytes(file.begin(), file.end())); }

TEST(Font, TakesItsHeightFromWAndSqueezesWhatOvershoots) {
  const TMiniVecFont font = FontOf(support::FontFile(
      {{U'W', {1, -12, 9, 0}, 11}, {U'g', {0, -8, 9, 4}}, {U'_', {0, 8, 9, 10}}, {U'É', {0, -30, 9, 0}}}));
  EXPECT_EQ(font.GetAscent(), 12);
  EXPECT_EQ(font.GetDescent(), 4);
  EXPECT_EQ(font.GetAdvance(font.FindGlyph(U'W')), 11);
  EXPECT_EQ(font.GetFitScale(font.FindGlyph(U'W')), 1);
  EXPECT_FLOAT_EQ(font.GetFitScale(font.FindGlyph(U'É')), 0.5f);
  EXPECT_FLOAT_EQ(font.GetFitScale(font.FindGlyph(U'_')), 0.5f);
  EXPECT_EQ(font.FindGlyph(U'a'), TMiniVecFont::kNoGlyph);
  EXPECT_TRUE(font.GetOutline(4).empty());
}

TEST(Font, SurvivesBeingCutOffAnywhere) {
  const std::string file = support::BlockFont(U"a");
  const size_t tableEnd = 12 + 4 * 18;
  TGlyphCache cache;
  for (size_t size = 0; size <= file.size(); ++size) {
    const TMiniVecFont font = FontOf(file.substr(0, size));
    EXPECT_EQ(font.Has(U'a'), size >= tableEnd) << size;
    EXPECT_GT(font.GetAscent(), 0);
    for (const TSpan& span : cache.Rasterise(font.GetOutline(font.FindGlyph(U'g')), {}, 0, 0).spans) {
      EXPECT_LE(span.end, 3) << size;
    }
  }
}

class FontRegistry : public support::FileFixture {
 protected:
  TFontRegistry registry;
};

TEST_F(FontRegistry, AMissingFileGetsTheFallbackFontOrElseTheBuiltInOneForGood) {
  EXPECT_TRUE(LookUpFont("early.mvec").Has(U'Q'));
  WriteAsset("fonts/default.mvec", support::BlockFont(U"a"));
  WriteAsset("early.mvec", support::BlockFont(U"b"));
  WriteAsset("junk.mvec", "not a font");

  EXPECT_TRUE(LookUpFont("early.mvec").Has(U'Q'));
  EXPECT_TRUE(LookUpFont("late.mvec").Has(U'a'));
  EXPECT_FALSE(LookUpFont("late.mvec").Has(U'Q'));
  EXPECT_TRUE(LookUpFont(kBuiltInFontName).Has(U'Q'));
  EXPECT_TRUE(LookUpFont("junk.mvec").IsEmpty());
  EXPECT_THAT(Log(), testing::HasSubstr("junk.mvec"));
}

TEST_F(FontRegistry, TheConvertedBuiltInFontHasInkWhereItsMetricsSay) {
  const TMiniVecFont& font = LookUpFont(kBuiltInFontName);
  // The last stands in for the letters of every script that the font lacks.
  std::u32string characters = U"\u00ADçÉñß€’…\uFFFD";
  for (char32_t code = U'!'; code <= U'~'; ++code) characters += code;

  TGlyphCache cache;
  for (char32_t code : characters) {
    SCOPED_TRACE(static_cast<int>(code));
    const int glyph = font.FindGlyph(code);
    const std::vector<TSpan> spans = cache.Rasterise(font.GetOutline(glyph), {4, 4}, 0, 0).spans;
    ASSERT_FALSE(spans.empty());
    int left = INT16_MAX;
    int right = INT16_MIN;
    for (const TSpan& span : spans) {
      left = std::min<int>(left, span.start);
      right = std::max<int>(right, span.end);
    }
    EXPECT_NEAR(left, font.GetLeftEdge(glyph), 1.5);
    EXPECT_NEAR(right, font.GetRightEdge(glyph), 1.5);
  }
  EXPECT_GT(font.GetAdvance(font.FindGlyph(U' ')), 0);
}

}  // namespace
}  // namespace FH50
