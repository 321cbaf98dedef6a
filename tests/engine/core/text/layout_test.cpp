#include <gmock/gmock.h>

#include "blockfont.h"
#include "engine/core/text/fontregistry.h"
#include "engine/core/text/textgraphic.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

class TextLayout : public support::FileFixture {
 protected:
  TextLayout() {
    WriteAsset("block.mvec", support::BlockFont());
    WriteAsset("fonts/default.mvec", support::BlockFont(U"aé\uFFFD"));
  }

  static std::unique_ptr<TTextGraphic> Text(const TString& text, int width, int flags = 0) {
    return TTextGraphic::Create(text, width, 100, flags, "block.mvec", support::kBlockSize, {});
  }

  /// The characters of the runs, with "|" between the lines.
  static TString Lines(const TTextGraphic& graphic) {
    TString shown;
    for (const TTextLine& line : graphic.GetLayout().lines) {
      shown += "|";
      for (const TTextRun& run : line.runs) shown += graphic.GetText().Substring(run.begin, run.end - run.begin);
    }
    return shown.Substring(1);
  }

  TFontRegistry registry;
};

TEST_F(TextLayout, BreaksLines) {
  const struct {
    const char* text;
    int width;
    const char* lines;
  } cases[] = {
      {"abc def", 71, "abc def"},
      {"abc def", 70, "abc|def"},
      {"abcdefgh", 35, "abc|def|gh"},
      {"abc", 0, "a|b|c"},
      {"<b>ab", 0, "a|b"},
      {" abcd", 35, " ab|cd"},
      {"ab cd\u00ADef", 100, "ab cdef"},
      {"ab cd\u00ADef", 65, "ab cd\u00AD|ef"},
      {"ab cd\u00ADef", 55, "ab|cdef"},
      {"a\u00ADb<u>c</u>de", 45, "a\u00AD|bcde"},
      {"ab\u00AD", 100, "ab"},
      {"ab c<b>d</b>ef", 65, "ab|cdef"},
      {"a\n\nb<br>c</p>d", 100, "a||b|c|d"},
      {"ab\\<b>", 25, "ab|\\<b|>"},
      {"a < b\\", 100, "a < b\\"},
      // A zero-width space, as after each separator of a path, lets the line break there and shows nothing.
      {"ab\u200Bcd\u200Bef", 25, "ab|cd|ef"},
      {"ab\u200Bcdef", 45, "ab|cdef"},
      {"ab\u200Bcd", 100, "ab\u200Bcd"},
  };
  for (const auto& expected : cases) {
    EXPECT_EQ(Lines(*Text(expected.text, expected.width)), expected.lines) << expected.text << " in " << expected.width;
  }
  EXPECT_EQ(Lines(*Text("abc def<br>gh", 10, kNoWrap)), "abc def|gh");
  EXPECT_EQ(Text("", 100)->GetLineCount(), 0);
  EXPECT_EQ(Text(EscapeMarkup("<br>\\<br>"), 500)->GetBounds(1), TRect(0, 0, 90, 20));
}

TEST_F(TextLayout, AWordThatMovesDownTakesItsTagsAlong) {
  const auto graphic = Text("ab c<font size='40'><b>d<cursor>ef", 75);
  const std::vector<TTextLine>& lines = graphic->GetLayout().lines;
  ASSERT_EQ(Lines(*graphic), "ab|cdef");
  EXPECT_EQ(lines[0].height, 20);
  EXPECT_FALSE(lines[0].runs.back().cursor);
  EXPECT_EQ(lines[1].height, 40);
  EXPECT_FALSE(lines[1].runs.front().style.bold);
  EXPECT_EQ(lines[1].runs.front().size, 20);
}

TEST_F(TextLayout, MissingCharactersComeFromTheFallbackFontOrShowTheirStandIn) {
  const TMiniVecFont& face = LookUpFont("block.mvec");
  const TMiniVecFont& fallback = LookUpFont(kFallbackFontName);
  const struct {
    const char* text;
    std::vector<const TMiniVecFont*> runFonts;
    int width;  ///< Of the line, in pixels.
  } cases[] = {
      {"bééab", {&face, &fallback, &face}, 50},
      // A letter of a script that neither font has, and the blank of another, are drawn as what stands in for them.
      {"a☃Жb", {&face, &fallback, &face}, 40},
      {"aé☃b", {&face, &fallback, &face}, 40},
      {"a\u3000b", {&face}, 30},
      // What shows nothing of its own still shows nothing.
      {"a\u200D\uFE0F\u2066b", {&face}, 20},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.text);
    const auto graphic = Text(expected.text, 500);
    const TTextLine& line = graphic->GetLayout().lines.at(0);
    std::vector<const TMiniVecFont*> runFonts;
    for (const TTextRun& run : line.runs) runFonts.push_back(run.font);
    EXPECT_EQ(runFonts, expected.runFonts);
    EXPECT_EQ(line.runs.back().endX, expected.width);
  }
  EXPECT_FALSE(Text("a☃b", 500)->HasGlyph(U'é', false));
  EXPECT_TRUE(Text("a☃b", 500)->HasGlyph(U'é', true));
  EXPECT_FALSE(Text("a☃b", 500)->HasGlyph(U'☃', true));
}

TEST_F(TextLayout, PlacesTheTextInItsBox) {
  const struct {
    const char* text;
    int flags;
    float scale;
    TRect bounds;
  } cases[] = {
      {"abcd", 0, 1, {0, 0, 40, 20}},
      {"abcd", kHAlignCenter | kVAlignCenter, 1, {80, 40, 120, 60}},
      {"abcd", kHAlignCenter | kVAlignCenter, 2, {61, 30, 141, 70}},
      {"abcd<br pad='5'>a", kHAlignRight | kVAlignBottom, 1, {159, 55, 199, 100}},
      {"a<right>ab</right>", 0, 1, {0, 0, 199, 40}},
      {"<center>ab", 0, 1, {0, 0, 110, 20}},
      {"a<tab pos='100'>b", 0, 1, {0, 0, 110, 20}},
      {"<outline size='3' track='wide'>ab</outline>", 0, 1, {0, 0, 32, 26}},
      {"a<i>b</i>c", 0, 1, {0, 0, 35, 20}},
      {"<cursor>", 0, 1, {0, 0, 0, 20}},
  };
  for (const auto& expected : cases) {
    const TRect bounds = Text(expected.text, 200, expected.flags)->GetBounds(expected.scale);
    EXPECT_THAT(bounds, testing::FieldsAre(expected.bounds.left, expected.bounds.top, expected.bounds.right,
                                           expected.bounds.bottom))
        << expected.text;
  }
}

TEST_F(TextLayout, SettersLayOutAgain) {
  const auto graphic = Text("abc def", 100);
  graphic->SetSize(50, 100);
  EXPECT_EQ(Lines(*graphic), "abc|def");
  graphic->SetFontSize(10);
  EXPECT_EQ(Lines(*graphic), "abc def");
  graphic->SetFont("");
  EXPECT_EQ(graphic->GetLayout().lines[0].runs[0].font, &LookUpFont(kBuiltInFontName));
}

TEST_F(TextLayout, FindsLinksFromTheScrollPositionOn) {
  const auto graphic = Text("ab<a id='one'>cd</a>ef<br><a id='two'>gh</a>", 200);
  EXPECT_EQ(graphic->LinkAt({15, 10}), "");
  EXPECT_EQ(graphic->LinkAt({25, 10}), "one");
  EXPECT_EQ(graphic->LinkAt({45, 10}), "");
  EXPECT_EQ(graphic->LinkAt({5, 30}), "two");

  const TVec2 point(5, 10);
  EXPECT_FALSE(graphic->SetHoverPoint(&point));
  graphic->SetScroll(1);
  EXPECT_TRUE(graphic->SetHoverPoint(&point));
  EXPECT_FALSE(graphic->SetHoverPoint(&point));
  EXPECT_TRUE(graphic->SetHoverPoint(nullptr));
  graphic->SetScroll(-3);
  EXPECT_EQ(graphic->LinkAt({25, 10}), "one");
}

TEST_F(TextLayout, KnowsFromWhichLineTheEndFits) {
  const auto graphic = Text("a\nb\nc\nd\ne", 200);
  EXPECT_EQ(graphic->GetFirstFittingLine(1), 0);
  EXPECT_EQ(graphic->GetFirstFittingLine(2), 3);
  graphic->SetLineSpacing(5);
  EXPECT_EQ(graphic->GetFirstFittingLine(1), 1);
}

}  // namespace
}  // namespace FH50
