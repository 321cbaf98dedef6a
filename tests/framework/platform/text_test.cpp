#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/classnamehash.h"
#include "framework/platform/text/font.h"
#include "framework/platform/text/texttoken.h"

namespace {

TEST(TextTokens, AreCharactersOrWholeTags) {
  const struct {
    TString text;
    std::vector<TString> tokens;
  } cases[] = {
      {"aë€𝄞", {"a", "ë", "€", "𝄞"}},     {"<u>A</u>", {"<u>", "A", "</u>"}}, {"<bë>!", {"<b>", "!"}},
      {"1<2 and on", {"1", "<2 and on"}}, {"a\xE2\x82", {"a", ""}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<TString> tokens;
    int position = 0;
    while (position < text.ByteLength()) NextTextToken(text, tokens.emplace_back(), position);
    EXPECT_EQ(tokens, expected);
    EXPECT_EQ(position, text.ByteLength());
  }
}

TEST(Fonts, AreSharedByNameAndSizeAndOutliveTheCache) {
  const auto font = GetFont("fonts/a.b.ttf", 24);
  EXPECT_EQ(GetFont("fonts/a.b.ttf", 24), font);
  EXPECT_EQ(GetFont("fonts/a.b.ttf", 30)->GetSize(), 30);
  EXPECT_EQ(GetFont("plain", 24)->GetName(), "plain.mvec");
  EXPECT_EQ(GetFont("fonts.v2/body.ttf", 24)->GetName(), "fonts.v2/body.mvec");

  ClearFontCache();
  EXPECT_NE(GetFont("fonts/a.b.ttf", 24), font);
  ReleaseFontCache();
  EXPECT_EQ(font->GetName(), "fonts/a.mvec");
}

TEST(ClassNameHash, IsTheSameForLiteralsAndForNamesFromContent) {
  static_assert(ClassNameHash("ab") == (5381 * 33 + 'a') * 33 + 'b');
  EXPECT_EQ(ClassNameHash(TString("mtCHiddenComponent")), ClassNameHash("mtCHiddenComponent"));
  EXPECT_EQ(ClassNameHash(TString("é")), 5381u * 33 + 0xE9);
}

}  // namespace
