#include "engine/core/files/stringtable.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/filesystem.h"
#include "packer/packwriter.h"
#include "support/filefixture.h"
#include "support/memory.h"

namespace FH50 {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string Sheet(std::initializer_list<std::vector<std::string>> rows) {
  std::string xml = "<Workbook><Table>";
  for (const std::vector<std::string>& cells : rows) {
    xml += "<Row ss:Height=\"12\">";
    for (const std::string& cell : cells) xml += "<Cell><Data ss:Type=\"String\">" + cell + "</Data></Cell>";
    xml += "</Row>\n";
  }
  return xml + "</Table></Workbook>";
}

class Strings : public support::FileFixture {
 protected:
  void Load(const std::string& bytes) {
    WriteAsset("strings.xml", bytes);
    ASSERT_TRUE(table.Load("strings.xml"));
  }

  TStringTable table;
};

TEST_F(Strings, UserFilesOverrideTheAssetsAndCommonFilesOverrideBoth) {
  folder.Write("assets/strings.xml", packer::BuildZxml(Sheet({{"a", "asset"}, {"b", "asset"}, {"c", "asset"}})));
  folder.Write("user/Strings_DE.xml", Sheet({{"b", "user"}, {"c", "user"}}));
  folder.Write("common/string.xml", Sheet({{"c", "common"}}));
  folder.Write("common/other.xml", Sheet({{"a", "other"}}));
  folder.Write("common/strings/deep.xml", Sheet({{"a", "deep"}}));
  BuildFileTable();
  EXPECT_FALSE(table.Load("missing.xml"));
  EXPECT_TRUE(table.Load("strings.xml"));
  table.AddOverrideFiles();
  EXPECT_THAT((std::vector{table.GetString("a"), table.GetString("b"), table.GetString("c")}),
              ElementsAre("asset", "user", "common"));
}

TEST_F(Strings, RowsAreScannedAsText) {
  Load(Sheet({{"twice", "1"},
              {"twice", "2", "note"},
              {"alone"},
              {},
              {"marks", "&lt;&amp;amp;&#233;&#x20AC;&#x;& &x;"},
              {"blank", ""},
              {"jug ", " A jug "}}) +
       "<Row><Data>cut<Data>off");
  EXPECT_EQ(table.GetString("twice"), "2");
  EXPECT_EQ(table.GetString("alone"), "");
  // A row of one cell most likely lacks its text; an empty second cell is meant.
  EXPECT_THAT(Log(), HasSubstr("ERROR: strings.xml:3: the string alone has no text, as its row has no second cell, so "
                               "it shows as nothing"));
  EXPECT_THAT(Log(), Not(HasSubstr("the string blank has no text")));
  EXPECT_THAT(Log(), Not(HasSubstr("the string twice has no text")));
  // Blanks around a label are not seen, nor asked for; in a text they are the author's.
  EXPECT_EQ(table.GetString("jug"), " A jug ");
  EXPECT_THAT(Log(), HasSubstr("Warning: strings.xml:7: the label \"jug \" has a blank at its start or end, so it is "
                               "taken as jug"));
  EXPECT_EQ(table.GetString("marks"), "<&amp;é€&#x;& &x;");
  EXPECT_EQ(table.GetString("cut"), "off");
}

TEST_F(Strings, TextThatIsNoUtf8IsNamedWithItsLineAndReadAsLatin1) {
  Load(Sheet({{"clock", "Horloge"}}) + "\n" + Sheet({{"alarm", "R\xE9veil clock"}, {"caf\xE9", "Caf\xE9 &amp; pain"}}));
  EXPECT_EQ(table.GetString("alarm"), "Réveil clock");
  EXPECT_EQ(table.GetString("café"), "Café & pain");
  EXPECT_EQ(table.GetString("clock"), "Horloge");
  EXPECT_THAT(Log(),
              HasSubstr("ERROR: strings.xml:3: the text \"Réveil clock\" is not UTF-8, so it is read as Latin-1"));
  EXPECT_THAT(Log(), HasSubstr("ERROR: strings.xml:4: the text \"café\" is not UTF-8"));
}

TEST_F(Strings, EachCellIsReadOnceHoweverItIsWritten) {
  // Each ampersand once looked for a semicolon to the end of its text, and each cell in Latin-1 counted the lines from
  // the start of the file: a table of a few megabytes took minutes.
  const std::string ampersands(1 << 20, '&');
  std::string rows;
  for (int row = 0; row < 20'000; ++row) rows += Sheet({{"r" + std::to_string(row), "caf\xE9"}});
  Load(Sheet({{"marks", ampersands + "&amp;&#00233;"}}) + "\n" + rows);
  EXPECT_EQ(table.GetString("marks"), ampersands + "&é");
  EXPECT_EQ(table.GetString("r19999"), "café");
  EXPECT_THAT(Log(), HasSubstr("ERROR: strings.xml:20002: the text \"café\" is not UTF-8"));
}

TEST_F(Strings, ATableCostsLittleMoreThanTwiceItsText) {
  // Written a part at a time, so that the test's own copies do not hide what the table takes.
  constexpr int kMiB = 1 << 20;
  {
    std::ofstream file(folder / "assets" / "strings.xml", std::ios::binary);
    file << "<Workbook><Table><Row><Cell><Data>long</Data></Cell><Cell><Data>";
    const std::string part(kMiB, 'x');
    for (int written = 0; written < 16; ++written) file << part;
    file << "</Data></Cell></Row></Table></Workbook>";
  }
  WriteAsset("other.xml", "");
  const int64_t before = support::PeakMemoryMiB();
  ASSERT_TRUE(table.Load("strings.xml"));
  if (!support::kFreedMemoryIsKept) {
    EXPECT_LE(support::PeakMemoryMiB() - before, 3 * 16);
  }
  EXPECT_EQ(table.GetString("long").ByteLength(), 16 * kMiB);
}

TEST_F(Strings, ATableCutShortIsNamedWithTheLineWhereItEnds) {
  for (const std::string cut :
       {"<Workbook><Table>\n<Row><Cell><Data>a</Data></Cell><Cell><Data>A</Data></Cell></Row>\n",
        "<Workbook><Table>\n<Row><Cell><Data>a</Data></Cell><Cell><Data>A"}) {
    SCOPED_TRACE(cut);
    ForgetReportedMistakes();
    Load(cut);
    EXPECT_EQ(table.GetString("a"), "A");
    EXPECT_THAT(Log(), testing::ContainsRegex("strings.xml:2: the string table "));
  }
  // A compressed table that has lost its checksum still gives its rows, and the log says what the container lacks.
  const std::string packed = packer::BuildZxml(Sheet({{"a", "A"}}));
  Load(packed.substr(0, packed.size() - 4));
  EXPECT_EQ(table.GetString("a"), "A");
  EXPECT_THAT(Log(), HasSubstr("the compressed string table strings.xml is damaged: its stream is cut: it claims " +
                               std::to_string(packed.size() - 12) + " bytes, but only " +
                               std::to_string(packed.size() - 16) + " follow"));
  // Read to their ends, though no "</Workbook>" stands in them as such.
  for (const std::string whole : {"<Workbook><Table><Row><Cell><Data>a</Data></Cell><Cell><Data>A</Data></Cell></Row>"
                                  "</Table></Workbook\n>",
                                  "<?xml version=\"1.0\"?>\n<ss:Workbook><ss:Table>"
                                  "<Row><Cell><Data>a</Data></Cell><Cell><Data>A</Data></Cell></Row>"
                                  "</ss:Table></ss:Workbook>",
                                  "<Table><Row><Cell><Data>a</Data></Cell><Cell><Data>A</Data></Cell></Row></Table>"}) {
    SCOPED_TRACE(whole);
    const size_t logged = Log().size();
    Load(whole);
    EXPECT_EQ(table.GetString("a"), "A");
    EXPECT_THAT(Log().substr(logged), Not(HasSubstr("strings.xml")));
  }
}

TEST_F(Strings, ALabelGivenTwiceInAFileIsNamedWithBothLinesAndTheLaterCounts) {
  Load(Sheet({{"cup", "Cup"}, {"jar", "Jar"}, {"cup", "Mug"}}));
  EXPECT_EQ(table.GetString("cup"), "Mug");
  EXPECT_THAT(Log(), HasSubstr("Warning: strings.xml:3: the string cup is given again, after line 1; this later "
                               "text counts"));
  EXPECT_THAT(Log(), Not(HasSubstr("the string jar is given again")));
}

TEST_F(Strings, PlaceholdersExpandOneLevel) {
  const struct {
    const char *text, *argument, *expected;
  } cases[] = {
      {"Score: %1%%5%", "250", "Score: 250"},
      {"100%% é", "", "100% é"},
      {"%title%!", "", "The %1%!"},
      {"%1%", "%title%", "The %1%"},
      {"%1%", "%%", "%"},
      {"%1%", "5%", "5%"},
      {"%1%", "%5", "#####"},
      {"%0%", "", "#####"},
      {"%6%", "", "#####"},
      {"%unknown%", "", "#####"},
      {"50% off", "", "#####"},
      {"%1", "x", "x1"},
      {"50%", "", "50%"},
  };
  for (const auto& c : cases) {
    Load(Sheet({{"title", "The %1%"}, {"label", c.text}}));
    EXPECT_EQ(table.GetString("label", c.argument), c.expected) << c.text << " with " << c.argument;
  }
  EXPECT_THAT(Log(), HasSubstr("Non-matched percent (%) escape found in string label, '50%'"));
}

TEST_F(Strings, AMissingLabelIsLoggedUnlessQuiet) {
  EXPECT_EQ(table.GetString("loud"), "#####");
  table.SetQuiet(true);
  EXPECT_EQ(table.GetString("hushed"), "#####");
  EXPECT_THAT(Log(), testing::EndsWith(":  ##### : Missing string for label 'loud'\r\n"));
}

TEST_F(Strings, TestModeMasksTextsForTheWholeRun) {
  Load(Sheet({{"play", "Plày now"}}));
  SetSetting("stringtest", "1");
  EXPECT_EQ(table.GetString("play"), "xxxx xxx");
  SetSetting("stringtest", "0");
  EXPECT_EQ(table.GetString("play"), "xxxx xxx");
}

TEST_F(Strings, NumberedFlashLabelsCountOnlyWithoutNamedOnes) {
  std::vector<TString> labels;
  Load(Sheet({{"flash02_01"}, {"flash1"}, {"flashy"}}));
  table.GetFlashLabels(labels);
  Load(Sheet({{"flash1"}, {"FLASH_A"}}));
  table.GetFlashLabels(labels);
  EXPECT_THAT(labels, ElementsAre("flash02_01", "flash1", "FLASH_A"));
}

}  // namespace
}  // namespace FH50
