#include "engine/core/files/xmldocument.h"

#include "engine/core/files/file.h"
#include "packer/packwriter.h"
#include "support/faultydisk.h"
#include "support/filefixture.h"
#include "support/memory.h"

namespace FH50 {
namespace {

using testing::HasSubstr;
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
      {"ZXML\1", "Failed to open file: its header is cut short: it holds 5 of its 12 bytes", 0},
      {zxml.substr(0, zxml.size() - 1),
       "Failed to open file: its stream is cut: it claims 24 bytes, but only 23 follow", 0},
      {zxml.substr(0, 13), "Failed to open file: its stream is cut: it claims 24 bytes, but only 1 follows", 0},
      {patched(4, "\xFF\xFF\xFF\xFF"),
       "Failed to open file: its stream is cut: it claims 4294967295 bytes, but only 24 follow", 0},
      {patched(8, "\3"), "Failed to open file: it claims a text of 3 bytes, but its stream unpacks to more", 0},
      // A block of a kind that does not exist, and other text than was packed.
      {patched(14, "\xFF"), "Failed to open file: its stream is damaged at byte 3 of 24 (invalid block type)", 0},
      {patched(16, "junk"), "Failed to open file: the checksum of its text does not match", 0},
      // The stream's own end is gone, though the header's size counts only the bytes that are left.
      {patched(4, "\x14").substr(0, zxml.size() - 4),
       "Failed to open file: its stream ends after 16 bytes of text, before the text does", 0},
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
    // A damaged container is named in the log with what is wrong with it.
    constexpr std::string_view kCannotOpen = "Failed to open file: ";
    if (std::string_view(reason).starts_with(kCannotOpen)) {
      EXPECT_THAT(Log(), HasSubstr(std::string("the compressed XML document a.xml cannot be read: ") +
                                   (reason + kCannotOpen.size())));
    }
  }
}

/// A document of `count` elements, each `element` with a number of its own.
std::string Repeated(const std::string& element, int count) {
  std::string text = "<r>";
  for (int index = 0; index < count; ++index) text += "<" + element + std::to_string(index % 10) + "/>";
  return text + "</r>";
}

TEST_F(Xml, ACompressedDocumentUnpacksToNoMoreThanXmlPacksFrom) {
  // 64 MB of elements packed into 65 KB: the parser would hold them in 2 GB.
  const std::string bomb = packer::BuildZxml(Repeated("a", 12'000'000));
  // Below 1 MiB any stream may unpack, however well it packs; above it, as far as ordinary text packs.
  const std::string small = packer::BuildZxml(Repeated("a", 200'000));
  std::string words = "<r>";
  for (uint32_t state = 1; words.size() < 3'000'000;) {
    state = state * 1103515245 + 12345;
    words += static_cast<char>('a' + (state >> 16) % 26);
    if (state % 7 == 0) words += ' ';
  }
  const std::string large = packer::BuildZxml(words + "</r>");

  WriteAsset("bomb.xml", bomb);
  WriteAsset("small.xml", small);
  WriteAsset("large.xml", large);
  TiXmlDocument document;
  const int64_t before = support::PeakMemoryMiB();
  EXPECT_FALSE(document.LoadFile("bomb.xml"));
  EXPECT_LE(support::PeakMemoryMiB() - before, 16);
  const std::string reason = "its stream of " + std::to_string(bomb.size() - 12) + " bytes unpacks to more than " +
                             std::to_string((bomb.size() - 12) * 32) + ", more than an XML text packs from";
  EXPECT_EQ(document.ErrorDesc(), "Failed to open file: " + reason);
  EXPECT_THAT(Log(), HasSubstr("the compressed XML document bomb.xml cannot be read: " + reason));
  for (const char* name : {"small.xml", "large.xml"}) EXPECT_TRUE(document.LoadFile(name)) << document.ErrorDesc();
}

TEST_F(Xml, AnElementOfThousandsOfAttributesKeepsItsFirstOnes) {
  // The parser compares each attribute with every one before it: these took seconds, and a hundred thousand minutes.
  std::string attributes;
  for (int index = 0; index < 20'000; ++index) {
    attributes +=
        (index % 1000 == 999 ? "\n" : " ") + ("a" + std::to_string(index)) + "='" + std::to_string(index) + "'";
  }
  const std::string head = "<r>\n<!-- <c a='>'> --><![CDATA[<d b='1'>]]>\n<e";
  const std::string tail = ">text</e>\n<f/></r>";
  WriteAsset("a.xml", head + attributes + tail);
  TiXmlDocument document;
  ASSERT_TRUE(document.LoadFile("a.xml")) << document.ErrorDesc();
  const TiXmlElement* element = document.RootElement()->FirstChildElement("e");
  EXPECT_STREQ(element->Attribute("a0"), "0");
  EXPECT_STREQ(element->Attribute("a255"), "255");
  EXPECT_EQ(element->Attribute("a256"), nullptr);
  EXPECT_STREQ(element->GetText(), "text");
  EXPECT_EQ(document.RootElement()->FirstChildElement("f")->GetLineNum(), 24);
  EXPECT_THAT(Log(), HasSubstr("Warning: a.xml:3: the element <e> has 20000 attributes; only its first 256 are read"));

  // A name given twice is no XML, wherever the second stands.
  WriteAsset("a.xml", head + attributes + "\n a7='again'" + tail);
  EXPECT_FALSE(document.LoadFile("a.xml"));
  EXPECT_EQ(document.ErrorDesc(), "XML_ERROR_PARSING_ATTRIBUTE in line 24");
}

TEST_F(Xml, ADocumentNestedDeeperThanTheParserGoesNamesItsDepthAndTheLimit) {
  // Elements with end tags nested so deep, each on a line of its own, with markup that holds no element between them,
  // and something in the deepest.
  const auto nested = [](int depth, const std::string& deepest) {
    std::string text = "<?xml version='1.0'?>\n";
    for (int level = 0; level < depth; ++level) text += "<joint sid='j'><!-- <x> -->\n";
    text += deepest;
    for (int level = 0; level < depth; ++level) text += "</joint>";
    return text;
  };
  TiXmlDocument document;
  for (const char* deepest : {"<leaf/>", "text", "<![CDATA[<x></x>]]>", "<!-- a comment -->"}) {
    SCOPED_TRACE(deepest);
    WriteAsset("a.xml", nested(kDeepestElementsWithEndTags, deepest));
    EXPECT_TRUE(document.LoadFile("a.xml")) << document.ErrorDesc();
  }
  // An element with an end tag counts, though nothing lies between its tags.
  const struct {
    int depth;
    const char* deepest;
    int nesting;
  } tooDeep[] = {
      {kDeepestElementsWithEndTags, "<leaf></leaf>", kDeepestElementsWithEndTags + 1},
      {kDeepestElementsWithEndTags + 1, "<leaf/>", kDeepestElementsWithEndTags + 1},
      {255, "<leaf/>", 255},
  };
  for (const auto& [depth, deepest, nesting] : tooDeep) {
    SCOPED_TRACE(deepest + std::to_string(depth));
    WriteAsset("a.xml", nested(depth, deepest));
    EXPECT_FALSE(document.LoadFile("a.xml"));
    const std::string why = "its elements with end tags nest " + std::to_string(nesting) + " deep, deeper than the " +
                            std::to_string(kDeepestElementsWithEndTags) +
                            " levels of such elements that the XML parser reads";
    // The parser stops at the first element too deep, on the line after those above it.
    EXPECT_EQ(document.ErrorDesc(),
              "XML_ELEMENT_DEPTH_EXCEEDED in line " + std::to_string(kDeepestElementsWithEndTags + 2) + ": " + why);
    EXPECT_EQ(document.ErrorReason(), "XML_ELEMENT_DEPTH_EXCEEDED, as " + why);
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
