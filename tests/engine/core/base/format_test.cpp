#include "engine/core/base/format.h"

#include <gtest/gtest.h>

namespace FH50 {
namespace {

using TStringFormat::Format;

void ExpectAll(std::initializer_list<std::pair<TString, const char*>> cases) {
  for (const auto& [formatted, expected] : cases) EXPECT_EQ(formatted, expected);
}

TEST(Format, ChoosesArgumentsInTurnOrByNumber) {
  ExpectAll({
      {Format("Level %d of %d", 3, 10), "Level 3 of 10"},
      {Format("%2% before %1%", "a", "b"), "b before a"},
      {Format("%2% %s %s", "a", "b"), "b a b"},
      {Format("%d %d %d %0% %9%", 1, 2), "1 2 1 1 1"},
      {Format("%d%% done, 100%%", 50), "50% done, 100%"},
      {Format("%d of 50%", 7), "7 of 50%"},
      {Format("%1%: 5% %1% %%", 7), "7: 5% %1% %"},
      {Format("%s", "%d%%"), "%d%%"},
  });
}

TEST(Format, ConvertsEachArgumentFromItsOwnType) {
  enum class Stage { kLost = 3 };
  const auto* address = reinterpret_cast<const int*>(0x7f12345678abULL);
  ExpectAll({
      {Format("%5.2f|%-4s|%s", 3, 7, -125), " 3.00|7   |-125"},
      {Format("%d %.1f %c", TString("42abc"), TString("1.25e1"), TString("éz")), "42 12.5 é"},
      {Format("%s %s %d", true, false, true), "[true] [false] 1"},
      {Format("%c%c%c", 65, 0xE9, 0), "Aé"},
      {Format("%d %s %lf %Lf", -2.9f, 0.5, 1.5, 2.5), "-2 0.500000 1.500000 2.500000"},
      {Format("%ld %lu %08x %lx", -1, 4000000000u, 255, -1), "-1 4000000000 000000ff ffffffff"},
      {Format("%I64u %d", UINT64_MAX, int64_t{-5000000000}), "18446744073709551615 -5000000000"},
      {Format("%x %s %s %c", address, address, static_cast<int*>(nullptr), address),
       "7f12345678ab [7f12345678ab] [null] #"},
      {Format("%ws %.2s %d", std::string("abc"), std::string_view("xyz"), Stage::kLost), "abc xy 3"},
  });
}

TEST(Format, CopiesWhatCannotBeFormattedSafely) {
  for (const char* format : {"%n", "%*d", "%.*f", "%2$s", "50% back", "%999999999d"})
    EXPECT_EQ(Format(format, 1), format);
}

TEST(Format, LongOutputIsWhole) {
  for (const size_t length : {4095, 4096, 5000}) {
    const std::string text(length, 'x');
    EXPECT_EQ(TString::FormatPrintf("%s", text.c_str()), text);
  }
}

TEST(Format, AssignsEvenFromItself) {
  TString text = "<%s>";
  FormatString(text, text, text);
  EXPECT_EQ(text, "<<%s>>");
  EXPECT_EQ(text.AssignFormat(text, 4), "<<4>>");
}

TEST(Format, EscapedPercentSignsCollapseAgain) {
  EXPECT_EQ(CollapsePercentSigns("%%% 5%"), "%% 5%");
  EXPECT_EQ(CollapsePercentSigns(EscapePercentSigns("%%% 5%")), "%%% 5%");
}

}  // namespace
}  // namespace FH50
