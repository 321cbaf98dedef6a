#include "framework/platform/files/keyvaluetable.h"

#include <gtest/gtest.h>

namespace {

KeyValueTable Parse(const TString& text) {
  KeyValueTable table;
  ParseKeyValueText(table, text);
  return table;
}

TEST(KeyValueTable, FollowsTheGrammar) {
  const struct {
    const char* text;
    KeyValueTable expected;
  } cases[] = {
      {"", {}},
      {"a = 5,\r\nb = \"x, y\",\r\n--c = 1,\r\nd = \"z\",\r\n", {{"a", "5"}, {"b", "x, y"}, {"d", "z"}}},
      {"a=1, b=2 \t,", {{"a", "1"}, {"b", "2"}}},
      {"a=1\nb=2,", {{"a", "1"}, {"b", "2"}}},
      {"a=1\n,", {{"a", "1\n"}}},
      {"a=1\n\n-- note, with a comma\n\tb=2,", {{"a", "1"}, {"b", "2"}}},
      {"a=1 \r\n-- b = 2,\r\nc=3,", {{"a", "1"}, {"c", "3"}}},
      {"a=1,\nb=2 \r\n\n", {{"a", "1"}, {"b", "2"}}},
      {"a=\"1\"\n\n-- note\nb=\"2\",", {{"a", "1"}, {"b", "2"}}},
      {"a=\"line \"one\"\nline two\",", {{"a", "line \"one\"\nline two"}}},
      {"a=\"1\"\r\nb=\"2\",", {{"a", "1"}, {"b", "2"}}},
      {"a=1,\na=2,\nA=3,", {{"a", "1"}, {"A", "3"}}},
      {"just words\n\n my\tkey =\n  value,", {{"mykey", "value"}}},
      {"a=\"two\nlines \"quoted\" here\",", {{"a", "two\nlines \"quoted\" here"}}},
      {"a=\"1\",b=\"2\",c=3,", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"\xEF\xBB\xBFname=Zoë!,", {{"name", "Zo!"}}},
      {"a=", {{"a", ""}}},
      {"a=\"open", {{"a", "open"}}},
      // An entry ends at the first quote that only blanks part from its comma, and never takes in the next entry.
      {"a=\"1,2,\" ,\nb=\"3\",", {{"a", "1,2,"}, {"b", "3"}}},
      {"a=\"1\"\t ,\r\nb=2,", {{"a", "1"}, {"b", "2"}}},
      {"a=\"1,2,\nb=\"3\",\n", {{"a", "1,2,"}, {"b", "3"}}},
      {"a=\"1,2,\n\n  b = \"3\"\nc=4,", {{"a", "1,2,"}, {"b", "3"}, {"c", "4"}}},
      {"a=\"1,\n  image=x.png\",\nb=2,", {{"a", "1,\n  image=x.png"}, {"b", "2"}}},
      // Text behind a closing quote, before the next entry's line, is no part of the value.
      {"a=\"1\" -- note,\nb=\"2\" ;\nc=\"x \"y\"\nz\" #\nd=\"4\",",
       {{"a", "1"}, {"b", "2"}, {"c", "x \"y\"\nz"}, {"d", "4"}}},
      {"dangling", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Parse(text), expected) << text;
}

TEST(KeyValueTable, FallsBackOnlyForAbsentKeys) {
  const KeyValueTable table = Parse("n=-12.75px,word=abc,empty=,huge=1e999,");
  EXPECT_EQ(GetTableInt(table, "n", 7), -12);
  EXPECT_EQ(GetTableFloat(table, "n", 7), -12.75f);
  EXPECT_EQ(GetTableInt(table, "word", 7), 0);
  EXPECT_EQ(GetTableInt(table, "empty", 7), 0);
  EXPECT_EQ(GetTableFloat(table, "huge", 7), 0);
  EXPECT_EQ(GetTableText(table, "empty", "fallback"), "");

  EXPECT_EQ(GetTableInt(table, "absent", 7), 7);
  EXPECT_EQ(GetTableFloat(table, "absent", 7), 7);
  EXPECT_EQ(GetTableText(table, "absent", "fallback"), "fallback");
  EXPECT_EQ(GetTableString(table, "absent"), "");
}

TEST(KeyValueTable, MergingReplacesWhereParsingDoesNot) {
  KeyValueTable table = Parse("a=1,b=1,");
  ParseKeyValueText(table, "a=2,c=2,");
  MergeTable(table, Parse("b=3,d=3,"));
  EXPECT_EQ(table, Parse("a=1,b=3,c=2,d=3,"));
}

}  // namespace
