#include "engine/core/text/markup.h"

#include <gtest/gtest.h>

#include "engine/core/text/textflags.h"

namespace FH50 {
namespace {

const TColor kBaseColour(10, 20, 30, 255);

TMarkupState NewState() { return TMarkupState({"base.mvec", 16, kBaseColour}); }

/// The state after a text that is nothing but tags.
TMarkupState After(std::u32string_view tags) {
  TMarkupState state = NewState();
  for (size_t index = 0; index < tags.size();) index += state.ParseTextMarkup(tags, index).value().consumed;
  return state;
}

TMarkupEffect EffectOf(std::u32string_view tag) { return NewState().ParseTextMarkup(tag, 0).value(); }

TEST(Markup, TagsMatchByPrefixWhateverTheirCaseAndBlanks) {
  for (const char32_t* tag : {U"<b>", U"<B>", U"< b >", U"<bold>", U"<b></b><b>"}) {
    EXPECT_TRUE(After(tag).GetStyle().bold);
  }
  for (const char32_t* tag : {U"<break>", U"<b></B>", U"<unknown></u>", U"<x>"}) {
    EXPECT_FALSE(After(tag).GetStyle().bold);
  }
  EXPECT_TRUE(EffectOf(U"<break>").lineBreak);
  EXPECT_TRUE(EffectOf(U"</p>").lineBreak);
  EXPECT_EQ(EffectOf(U"<br pad='7'>").pad, 7);
  EXPECT_EQ(EffectOf(U"<tab pos='10'>").tabPosition, 40);
}

TEST(Markup, AnUnclosedTagIsTextAndALongOneIsCutOff) {
  EXPECT_FALSE(NewState().ParseTextMarkup(U"<b and more", 0));
  EXPECT_FALSE(NewState().ParseTextMarkup(U"a<b>", 0));
  EXPECT_EQ(EffectOf(U"<" + std::u32string(200, U'x') + U">").consumed, 128u);
}

TEST(Markup, FontAttributesNeedQuotesOfEitherKind) {
  const struct {
    const char32_t* tags;
    const char* face;
    int size;
    TColor colour;
  } cases[] = {
      {U"<font size='12' color=\"ff0000\">", "base.mvec", 12, {255, 0, 0, 255}},
      {U"<font size=12>", "base.mvec", 16, kBaseColour},
      {U"<font size=\"12' color='#00ff0080'>", "base.mvec", 12, {0, 255, 0, 128}},
      {U"<FONT FACE=\"My Font\">", "My font", 16, kBaseColour},
      {U"<font face=\"Zoë's\"><font size='x'>", "Zoë's", 0, kBaseColour},
      {U"<font size='9'><font size='30'></font>", "base.mvec", 9, kBaseColour},
      {U"</font></font>", "base.mvec", 16, kBaseColour},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(&expected - cases);
    const TFontSpec font = After(expected.tags).GetFont();
    EXPECT_EQ(font.face, expected.face);
    EXPECT_EQ(font.size, expected.size);
    EXPECT_EQ(font.colour, expected.colour);
  }
}

TEST(Markup, LinksAndOutlinesHaveOpaqueColoursAndDefaults) {
  const TTextStyle link = After(U"<a id='Go' color='11223344'>").GetStyle();
  EXPECT_EQ(link.linkId, "Go");
  EXPECT_EQ(link.linkColour, TColor(0x22, 0x33, 0x44, 255));
  EXPECT_EQ(After(U"<a id='x'>").GetStyle().linkColour, kBaseColour);
  EXPECT_TRUE(After(U"<a id='x'></a>").GetStyle().linkId.IsEmpty());

  const TTextStyle outline = After(U"<outline size='5' color='0000ff' track='wide'><outline>").GetStyle();
  EXPECT_EQ(outline.outlineWidth, 2);
  EXPECT_EQ(outline.outlineColour, TColor(0, 0, 255, 255));
  EXPECT_FALSE(outline.wide);
  EXPECT_TRUE(After(U"<outline track='wide'><outline track='other'>").GetStyle().wide);
  EXPECT_EQ(After(U"<outline size='4097'>").GetStyle().outlineWidth, kWidestOutline);
  EXPECT_EQ(After(U"<outline size='-2147483648'>").GetStyle().outlineWidth, -kWidestOutline);
}

TEST(Markup, AnyClosingTagPopsOneAlignment) {
  EXPECT_EQ(After(U"<right><center></left>").GetAlignment(), kHAlignRight);
  EXPECT_EQ(After(U"</center></center><left>").GetAlignment(), kHAlignLeft);
  EXPECT_EQ(After(U"<center></right>").GetAlignment(), std::nullopt);
}

}  // namespace
}  // namespace FH50
