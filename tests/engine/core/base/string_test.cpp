#include "engine/core/base/string.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/base/utf8.h"
#include "engine/core/base/widetext.h"

namespace FH50 {
namespace {

using enum TStringFlags;

TEST(String, IndicesCountCharacters) {
  const TString text = "héllo";
  EXPECT_EQ(text.Length(), 5);
  EXPECT_EQ(text.ByteLength(), 6);
  EXPECT_FALSE(text.IsAscii());
  for (const auto& [index, character] : {std::pair{1, U'é'}, {2, U'l'}, {-1, U'o'}, {5, 0}, {99, 0}, {-9, U'h'}}) {
    EXPECT_EQ(text.CharAt(index), character) << index;
  }
  EXPECT_EQ(text.Substring(1, 2), "él");
  EXPECT_EQ(text.Substring(1), "éllo");
  EXPECT_EQ(text.Substring(3, 2147483647), "lo");
  EXPECT_EQ(text.Substring(-2, 1), "l");
  EXPECT_EQ(text.Substring(5, 1), "");
  EXPECT_EQ(text.Substring(1, -2), "");
  EXPECT_EQ(TString(nullptr), TString(""));
}

TEST(String, EditsChangeOnlyTheirOwnHandle) {
  const std::pair<const char*, void (*)(TString&)> cases[] = {
      {"ac", [](TString& s) { s.Erase(1, 1); }},
      {"a", [](TString& s) { s.Erase(-2); }},
      {"aéc", [](TString& s) { s.Erase(5, 1); }},
      {"a", [](TString& s) { s.Erase(1, 2147483647); }},
      {"xaéc", [](TString& s) { s.Insert(0, "x"); }},
      {"aé€c", [](TString& s) { s.Insert(2, "€"); }},
      {"aécx", [](TString& s) { s.Insert(9, "x"); }},
      {"aaécéc", [](TString& s) { s.Insert(1, s); }},
      {"abc", [](TString& s) { s.SetCharAt(1, 'b'); }},
      {"€éc", [](TString& s) { s.SetCharAt(0, U'€'); }},
      {"aécd", [](TString& s) { s.SetCharAt(3, 'd').SetCharAt(7, 'e'); }},
      {"a", [](TString& s) { s.SetCharAt(1, 0); }},
      {"aéc", [](TString& s) { s.AppendChar(0).AppendChar(0x110000).SetCharAt(0, 0xFEFF); }},
      {"aécaécaécaécaécaécaécaéc", [](TString& s) { ((s += s) += s) += s; }},
      {"aécÀbc", [](TString& s) { (s += "ÀBC").ToLower(); }},
      {"aéc!?", [](TString& s) { s = s + '!' + "?"; }},
  };
  for (const auto& [expected, edit] : cases) {
    SCOPED_TRACE(expected);
    const TString original = "aéc";
    TString copy = original;
    ASSERT_EQ(copy.CStr(), original.CStr());
    ASSERT_EQ(copy.CharAt(2), U'c');
    edit(copy);
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(copy.Length(), CountUtf8Chars(expected));
    EXPECT_EQ(copy.CharAt(2), TString(expected).CharAt(2));
    EXPECT_EQ(original, "aéc");
  }
}

TEST(String, ZeroBytesSurviveCopyOnWrite) {
  const TString bytes("a\0b", 3);
  EXPECT_EQ((TString(bytes) += "c").View(), std::string_view("a\0bc", 4));
  EXPECT_NE(bytes, TString("a\0c", 3));
}

TEST(String, WalkingBackwardsAgreesWithWalkingForwards) {
  for (const char* bytes : {"aé€😀bé€😀c", "\x80\x80\x80\x80\x80\x80é\x80z", "é\xE2xyzabc\xC3", "abcdé\xF0\x9F"}) {
    const TString text = bytes;
    for (int index = text.Length(); index >= 0; --index) {
      EXPECT_EQ(text.Substring(index), bytes + Utf8SpanBytes(bytes, index)) << index;
    }
  }
}

TEST(String, ThreadsMayReadAndCopyOneText) {
  TString text;
  for (char32_t i = 0; i < 500; ++i) text += 0x700 + i;
  const auto read = [&text](int step) {
    for (int i = 0; i < 5000; ++i) {
      const int index = i * step % 500;
      ASSERT_EQ(text.CharAt(index), 0x700u + index);
      ASSERT_EQ((text + "x").Length(), 501);
    }
  };
  std::thread other(read, 499);
  read(1);
  other.join();
}

TEST(String, AMalformedByteIsOneCharacterThatTakesNoneOfTheLettersAfterIt) {
  constexpr char32_t kBad = 0xFFFD;
  const struct {
    const char* bytes;
    std::u32string characters;
  } cases[] = {
      // Latin-1 letters, as in a name from a file made elsewhere.
      {"J\xF6rg", {U'J', kBad, U'r', U'g'}},
      {"Ren\xE9"
       "e",
       {U'R', U'e', U'n', kBad, U'e'}},
      {"Bob\xFF\xFE"
       "Eve",
       {U'B', U'o', U'b', kBad, kBad, U'E', U'v', U'e'}},
      // Stray continuation bytes, sequences cut short, longer than they need be, or beyond U+10FFFF.
      {"\x80\xBFx", {kBad, kBad, U'x'}},
      {"\xE2\x80", {kBad, kBad}},
      {"\xE2\x82x\xC3", {kBad, kBad, U'x', kBad}},
      {"\xC0\xAF", {kBad, kBad}},
      {"\xE0\x80\xAF!", {kBad, kBad, kBad, U'!'}},
      {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      {"\xF8\x88\x80\x80", {kBad, kBad, kBad, kBad}},
      // Well-formed text reads as it always has, a stand-in written out included.
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD", {U'a', U'é', U'€', U'😀', kBad}},
      {"\xF4\x8F\xBF\xBF\xED\xA0\x80", {0x10FFFF, 0xD800}},
  };
  for (const auto& [bytes, characters] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    const TString text = bytes;
    ASSERT_EQ(text.Length(), static_cast<int>(characters.size()));
    std::u32string read;
    for (int index = 0; index < text.Length(); ++index) read += text.CharAt(index);
    EXPECT_EQ(read, characters);
    // The bytes themselves stay as they were, however the text is cut and put together again.
    TString rebuilt;
    for (int index = 0; index < text.Length(); ++index) rebuilt += text.Substring(index, 1);
    EXPECT_EQ(rebuilt.View(), text.View());
    for (int index = text.Length(); index >= 0; --index) {
      EXPECT_EQ(text.Substring(index), bytes + Utf8SpanBytes(bytes, index)) << index;
    }
  }
}

TEST(Utf8, EncodesAndDecodes) {
  for (const auto& [codePoint, bytes] :
       {std::pair{U'A', "A"}, {U'é', "é"}, {U'€', "€"}, {U'😀', "😀"}, {0xD800, "\xED\xA0\x80"}}) {
    EXPECT_EQ(TString(codePoint), bytes);
    EXPECT_EQ(DecodeUtf8(bytes), codePoint);
  }
  for (const char32_t rejected : {0xFEFF, 0xFFFE, 0xFFFF, 0x110000}) EXPECT_EQ(TString(rejected), "");
  for (const char* malformed : {"\xC3\x41", "\xA9", "\xE2\x82"}) EXPECT_EQ(DecodeUtf8(malformed), 0xFFFDu);
  EXPECT_EQ(DecodeUtf8(""), 0u);
}

TEST(Utf8, TellsWellFormedTextAndReadsLatin1) {
  for (const char* sound : {"", "plain", "aé€😀", "\xF4\x8F\xBF\xBF"}) EXPECT_TRUE(IsUtf8(sound)) << sound;
  for (const char* faulty : {"R\xE9veil", "\xC3", "\xC3\x41", "\xA9", "\xE2\x82", "\xC0\xAF", "\xE0\x80\xAF",
                             "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80"}) {
    EXPECT_FALSE(IsUtf8(faulty)) << testing::PrintToString(faulty);
  }
  EXPECT_EQ(Latin1ToUtf8("R\xE9veil \xA9\xFF"), "Réveil ©ÿ");
}

TEST(WideText, ConvertsBothWays) {
  EXPECT_TRUE(Utf8ToWide("aé😀") == u"aé😀");
  EXPECT_EQ(WideToUtf8(u"aé😀"), "aé😀");
  const char16_t unpaired[] = {'a', 0xD83D, 0};
  EXPECT_EQ(WideToUtf8(unpaired), "a\uFFFD");
}

TEST(String, Finds) {
  constexpr int kDefault = TString::kDefaultStart;
  const struct {
    TString text, pattern;
    TStringFlags flags;
    int start, expected;
  } cases[] = {
      {"é/b/c", "/", None, kDefault, 1},
      {"é/b/c", "/", Backwards, kDefault, 3},
      {"é/b/c", "/", IndexAfterMatch, kDefault, 2},
      {"é/b/c", "/", None, 2, 3},
      {"é/b/c", "/", Backwards, -3, 1},
      {"bab", "a", Anchored, 1, 1},
      {"bba", "a", Anchored, 1, -1},
      {"abc", "B", IgnoreCase, 0, 1},
      {"abc", "B", None, 0, -1},
      {"É", "é", IgnoreCase, 0, -1},
      {"abc", "c", None, 5, -1},
      {"abc", "c", Backwards, 5, 2},
      {"abc", "", None, 1, 1},
      {"", "", None, 0, -1},
      {"a.PNG", ".png", IgnoreCase | Backwards | IndexAfterMatch, kDefault, 5},
      {"abc", "c and much more than the text holds", Backwards, kDefault, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " in " + c.text);
    EXPECT_EQ(c.text.Find(c.pattern, c.flags, c.start), c.expected);
    if (c.pattern.Length() != 1) continue;
    EXPECT_EQ(c.text.FindChar(c.pattern.CharAt(0), c.flags, c.start), c.expected);
  }
  EXPECT_EQ(TString("é5.2f").FindFirstOf("dfé", 1), 4);
}

TEST(String, Replaces) {
  const struct {
    TString text, what, with;
    TStringFlags flags;
    const char* expected;
  } cases[] = {
      {"a.b.c", ".", "--", None, "a--b.c"},
      {"a.b.c", ".", "-", Backwards, "a.b-c"},
      {"aba", "a", "aa", AllOccurrences, "aabaa"},
      {"aba", "a", "aa", AllOccurrences | Backwards, "aabaa"},
      {"é%%é%%%", "%%", "", AllOccurrences, "éé%"},
      {"Cat cAT", "cat", "€", AllOccurrences | IgnoreCase, "€ €"},
      {"xxax", "x", "y", AllOccurrences | Anchored, "yyax"},
      {"abc", "", "x", AllOccurrences, "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(TString(c.text).Replace(c.what, c.with, c.flags), c.expected);
}

TEST(String, TakingTokensAlwaysEmptiesTheSource) {
  TString source = "é2,,34";
  std::vector<TString> tokens;
  for (int i = 0; i < 3; ++i) tokens.push_back(TakeToken(source, ","));
  EXPECT_EQ(tokens, (std::vector<TString>{"é2", "", "34"}));
  EXPECT_EQ(source, "");
}

TEST(String, OrdersByUnsignedBytes) {
  EXPECT_LT(TString(), "B");
  EXPECT_LT(TString("B"), "a");
  EXPECT_LT(TString("z"), "é");
  EXPECT_EQ(TString("abc").Compare("abz"), -1);
  EXPECT_EQ(TString("ABC").Compare("abc", IgnoreCase), 0);
  EXPECT_EQ(TString("B").Compare("a", IgnoreCase), 1);
}

TEST(String, ReadsNumbers) {
  for (const auto& [text, value] : {std::pair{"  42abc", 42},
                                    {"abc", 0},
                                    {"-705", -705},
                                    {"99999999999", INT32_MAX},
                                    {"-99999999999", INT32_MIN}}) {
    EXPECT_EQ(TString(text).ToInt(), value) << text;
  }
  EXPECT_EQ(TString("éb12").ToInt(2), 12);
  EXPECT_EQ(TString("ab12").ToInt(5), 0);
  EXPECT_EQ(TString("0x1A").ToLong(0, 0), 26);
  EXPECT_EQ(TString("#ff8000ff").ToUnsigned(1, 16), 0xFF8000FF);
  EXPECT_EQ(TString("1ff8000ff").ToUnsigned(0, 16), 0xFFFFFFFF);
  EXPECT_EQ(TString(" -3.5e2x").ToFloat(), -350);
  EXPECT_EQ(TString("info").ToFloat(), 0);
}

}  // namespace
}  // namespace FH50
