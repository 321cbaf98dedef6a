#include "engine/core/files/xmldocument.h"

#include "engine/core/files/file.h"
#include "packer/packwriter.h"
#include "support/faultydisk.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

using Xml = support::FileFixture;

TEST_F(Xml, PlainAndCompressedFilesLoadAlikeWhateverTheirLineEnds) {
  const std::string text = "<a> one\r\ntwo\rthree\n\rfour </a>";
  TiXmlDocument document;
  for (const std::string& bytes : {text, packer::BuildZxml(text)}) {
    WriteAsset("a.xml", bytes);
    ASSERT_TRUE(document.LoadFile("a.xml")) << document.ErrorDesc();
    EXPECT_STREQ(document.RootElement()->GetText(), " one\ntwo\nthree\n\nfour ");
  }
}

TEST_F(Xml, FailuresHaveTheirReasons) {
  const std::string zxml = packer::BuildZxml("<a>some text</a>");
  const auto patched = [&zxml](size_t offset, const std::string& bytes) {
    return std::string(zxml).replace(offset, bytes.size(), bytes);
  };
  const struct {
    std::string bytes;
    const char* reason;
    int line;
  } cases[] = {
      {"", "Error document empty.", 0},
      {"<a>\n<b></a>", "XML_ERROR_MISMATCHED_ELEMENT in line 2", 2},
      // A success forgets all of the last failure.
      {"<a/>", "", 0},
      {"ZXML\1", "Failed to open file", 0},
      {zxml.substr(0, zxml.size() - 1), "Failed to open file", 0},
      {patched(4, "\xFF\xFF\xFF\xFF"), "Failed to open file", 0},
      {patched(8, "\3"), "Failed to open file", 0},
      {patched(16, "junk"), "Failed to open file", 0},
      {patched(8, "\xFF\xFF\xFF\xFF"), "", 0},
  };
  TiXmlDocument document;
  EXPECT_FALSE(document.LoadFile("a.xml"));
  EXPECT_EQ(document.ErrorDesc(), "Failed to open file");
  for (const auto& [bytes, reason, line] : cases) {
    WriteAsset("a.xml", bytes);
    EXPECT_EQ(document.LoadFile("a.xml"), *reason == 0);
    EXPECT_EQ(document.ErrorDesc(), reason);
    EXPECT_EQ(document.ErrorLine(), line) << reason;
    EXPECT_EQ(document.ErrorReason().HasText(), line != 0) << reason;
  }
}

TEST_F(Xml, ParsingAppendsAndPrintingKeepsTheByteOrderMark) {
  WriteAsset("a.xml", "\xEF\xBB\xBF<a/>");
  TiXmlDocument document;
  ASSERT_TRUE(document.LoadFile("a.xml"));
  EXPECT_FALSE(document.ParseString(""));
  EXPECT_TRUE(document.ParseString("<b k='1'><c/></b>"));
  document.AddElement("d")->SetText("x<y");
  EXPECT_EQ(document.SaveToString(), "\xEF\xBB\xBF<a/>\n\n<b k=\"1\">\n    <c/>\n</b>\n\n<d>x&lt;y</d>\n");
}

TEST_F(Xml, SavingReportsAFullDisk) {
  TiXmlDocument document;
  document.AddElement("root");
  support::FaultyDisk disk;
  EXPECT_TRUE(document.SaveFile(OpenFile("user:a.xml", TFileMode::kWrite).get()));
  EXPECT_EQ(folder.Read("user/a.xml"), "<root/>\n");
  disk.Fail(support::FaultyDisk::Fault::kWrite, "a.xml", 3);
  EXPECT_FALSE(document.SaveFile(OpenFile("user:a.xml", TFileMode::kWrite).get()));
}

}  // namespace
}  // namespace FH50
