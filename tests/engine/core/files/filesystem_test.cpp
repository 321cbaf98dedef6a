#include "engine/core/files/filesystem.h"

#include <gmock/gmock.h>

#include "engine/core/base/settings/settings.h"
#include "engine/core/files/diskpath.h"
#include "engine/core/files/file.h"
#include "engine/core/files/flatfile.h"
#include "packer/packwriter.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

using FileSystem = support::FileFixture;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<TString> Names(const TString& prefix, bool recursive = true) {
  std::vector<TString> names;
  for (TString name; FindNextFile(prefix, name, recursive);) names.push_back(name);
  return names;
}

TEST_F(FileSystem, NamesIgnoreCaseOnBothSides) {
  folder.Write("assets/GUI/Menu.png", "menu");
  BuildFileTable();
  folder.Write("user/Saves/One.dat", "one");
  for (const char* name : {"gui/menu.png", "Gui/Menu.PNG", "assets/gui/menu.png", "assets\\gui/menu.png",
                           "::assets/gui/MENU.png", "::assets\\gui\\menu.png"}) {
    EXPECT_EQ(ReadTextFile(name), "menu") << name;
  }
  EXPECT_TRUE(WriteWholeFile("USER:saves/one.DAT", "two"));
  EXPECT_EQ(folder.Read("user/Saves/One.dat"), "two");
}

TEST_F(FileSystem, NewFilesCanOnlyBeMadeInTheDataFolders) {
  for (const char* name : {"user:new/dir/file.txt", "common:new/file.txt", "desktop:file.txt"}) {
    EXPECT_NE(OpenFile(name, TFileMode::kWrite), nullptr) << name;
    EXPECT_TRUE(std::filesystem::exists(folder / TString(name).ReplaceAll(":", "/").View()));
  }
  for (const char* name :
       {"file.txt", "::file.txt", "desktop:new/other.txt", "user:../file.txt", "user:new\\..\\..\\x"}) {
    EXPECT_EQ(OpenFile(name, TFileMode::kWrite), nullptr) << name;
    EXPECT_FALSE(TFile::Exists(name)) << name;
  }
  EXPECT_EQ(OpenFile("user:missing", TFileMode::kUpdate), nullptr);
  EXPECT_FALSE(TFile::Exists("user:missing") || TFile::Exists("assets/user:missing") || TFile::Exists("buffer:"));
}

TEST_F(FileSystem, ADiskNameIsNeverTakenForAnAddress) {
  folder.Write("&1,4", "disk");
  EXPECT_EQ(ReadTextFile("::&1,4"), "disk");
}

TEST_F(FileSystem, ListsNamesByTextPrefix) {
  for (const char* path : {"assets/gui/a.png", "assets/gui/sub/b.png", "assets/gui/z.png", "assets/guide.txt",
                           "assets/h.txt", "assets/gui/.svn/x", "user/a.dat", "user/dir/b.dat"}) {
    folder.Write(path, "x");
  }
  BuildFileTable();
  EXPECT_THAT(Names("GUI", false), ElementsAre("gui/a.png", "gui/z.png", "guide.txt"));
  EXPECT_THAT(Names("gui/"), ElementsAre("gui/a.png", "gui/sub/b.png", "gui/z.png"));
  EXPECT_THAT(Names("user:", false), ElementsAre("user:a.dat"));

  ClearFileTable();
  SetSetting("activex", "1");
  BuildFileTable();
  EXPECT_THAT(Names("user:"), IsEmpty());
  EXPECT_TRUE(TFile::Exists("user:a.dat"));
  EXPECT_THAT(Names("user:"), ElementsAre("user:a.dat"));
}

TEST_F(FileSystem, TheExclusionListHidesLooseFilesButNotPackEntries) {
  for (const char* path : {"assets/a.txt", "assets/b.txt", "assets/demo/c.txt", "user/d.txt"}) folder.Write(path, "x");
  folder.Write("assets/data.qmp", *packer::BuildPack({{"packed.txt", "x"}}));
  folder.Write("final.txt", "a.txt -*\r\nB.TXT\tdemo packed.txt data.qmp user:d.txt");
  folder.Write("glimmer.txt", "a.txt data.qmp");
  BuildFileTable();
  EXPECT_THAT(Names(""), ElementsAre("a.txt", "packed.txt"));
  EXPECT_FALSE(TFile::Exists("user:d.txt"));
  EXPECT_FALSE(ParseFileExclusions("user:d.txt", false));
  EXPECT_TRUE(TFile::Exists("user:d.txt"));

  ClearFileTable();
  BuildFileTable(true);
  EXPECT_THAT(Names(""), ElementsAre("b.txt", "demo/c.txt", "packed.txt", "user:d.txt"));
}

TEST_F(FileSystem, OnlyUserAndMemoryFilesCanBeRemovedOrRenamed) {
  for (const char* path : {"assets/a", "common/a", "user/a", "user/b", "user/c"}) folder.Write(path, path);
  BuildFileTable();
  AddMemoryFile("Block", "x", 1);
  for (const char* name : {"a", "common:a", "USER:a", "user:../assets/a", "user:none"}) EXPECT_FALSE(RemoveFile(name));
  EXPECT_FALSE(RenameFile("a", "user:stolen") || RenameFile("user:none", "user:b"));
  EXPECT_TRUE(RemoveFile("user:A") && RemoveFile("block") && RenameFile("user:c", "user:b"));
  EXPECT_THAT(Names(""), ElementsAre("a", "common:a", "user:b"));
  EXPECT_EQ(ReadTextFile("user:b"), "user/c");
  EXPECT_FALSE(std::filesystem::exists(folder / "user/a"));
}

TEST_F(FileSystem, NamesThatDifferOnlyInCapitalsAreOneFileToEveryUse) {
  // The name in small letters where it is there, and otherwise the first in the folder's order, as a path is matched.
  for (const char* path : {"user/Save1.dat", "user/SAVE1.DAT", "user/SAVE2.DAT", "user/save2.dat", "user/Save2.dat"}) {
    folder.Write(path, path);
  }
  BuildFileTable();
  EXPECT_EQ(ReadTextFile("user:save1.dat"), "user/SAVE1.DAT");
  EXPECT_EQ(ReadTextFile("user:save2.dat"), "user/save2.dat");
  EXPECT_TRUE(RenameFile("user:save1.dat", "user:save1.dat.damaged"));
  EXPECT_EQ(folder.Read("user/save1.dat.damaged"), "user/SAVE1.DAT");
  EXPECT_EQ(folder.Read("user/Save1.dat"), "user/Save1.dat");
  EXPECT_TRUE(RemoveFile("user:save2.dat"));
  EXPECT_EQ(folder.Read("user/SAVE2.DAT"), "user/SAVE2.DAT");
  EXPECT_EQ(folder.Read("user/Save2.dat"), "user/Save2.dat");
}

TEST_F(FileSystem, ALaterPackBeatsAnEarlierAndALooseFileBeatsBoth) {
  folder.Write("assets/b.qmp", *packer::BuildPack({{"Gui/Menu.png", "b"}, {"gui/loose.png", "b"}, {"empty", ""}}));
  folder.Write("assets/A.qmp", *packer::BuildPack({{"gui/menu.png", "a"}, {"gui/loose.png", "a"}, {"only", "a"}}));
  folder.Write("assets/C.QMP", *packer::BuildPack({{"only", "c"}}));
  folder.Write("user/z.qmp", *packer::BuildPack({{"only", "user"}}));
  folder.Write("assets/gui/loose.png", "loose");
  BuildFileTable();
  EXPECT_EQ(ReadTextFile("gui/menu.png"), "b");
  EXPECT_EQ(ReadTextFile("gui/loose.png"), "loose");
  EXPECT_EQ(ReadTextFile("only"), "a");
  EXPECT_EQ(ReadTextFile("empty"), "");

  const auto open = OpenFile("only");
  BuildFileTable();
  EXPECT_EQ(AsText(*open->ReadAll()), "a") << "mounting again disturbed an open entry";
}

TEST_F(FileSystem, DamagedPacksGiveOnlyWhatIsSound) {
  const std::string pack = *packer::BuildPack({{"a", "first"}, {"b", "second"}});
  for (size_t length = 0; length < pack.size(); ++length) {
    ClearFileTable();
    WriteAsset("data.qmp", pack.substr(0, length));
    EXPECT_EQ(ReadTextFile("a").has_value(), length >= pack.size() - 6) << length;
    EXPECT_FALSE(TFile::Exists("b")) << length;
  }
  EXPECT_THAT(Log(), HasSubstr("table of the pack ::assets/data.qmp is cut short"));
  EXPECT_THAT(Log(), HasSubstr("entry b lies outside the pack ::assets/data.qmp"));

  ClearFileTable();
  WriteAsset("data.qmp", std::string("QMPK\1\0\0\0\1n\xFF\xFF\xFF\xFF\2\0\0\0", 18));
  EXPECT_FALSE(TFile::Exists("n"));

  // A count that is too high runs the table into the data, but what was read before stays.
  ClearFileTable();
  WriteAsset("data.qmp", "QMPK\3" + pack.substr(5));
  EXPECT_EQ(ReadTextFile("a"), "first");
  EXPECT_EQ(ReadTextFile("b"), "second");
  EXPECT_THAT(Log(), HasSubstr("table of the pack ::assets/data.qmp is cut short after 2 entries"));
}

TEST_F(FileSystem, TheEntriesOfAPackThatCannotBeMappedDoNotOpen) {
  const std::string pack = *packer::BuildPack({{"a", "first"}});
  AddMemoryFile("unmappable", pack.data(), pack.size());
  TFileTable table;
  MountFlatFile(table, "unmappable");
  ASSERT_TRUE(table.contains("a"));
  EXPECT_FALSE(TFlatFileMap().Open(table["a"], TFileMode::kRead));
  EXPECT_THAT(Log(), HasSubstr("Failed to open flat file unmappable"));
  EXPECT_THAT(Log(), HasSubstr("error reading " + table["a"].Str() + " from flat file"));
}

TEST_F(FileSystem, ReadsWhatThePackerWrites) {
  folder.Write("source/gui/a.png", "picture");
  folder.Write("source/b.ogg", "sound");
  folder.Write("sounds.txt", "b.ogg\n");
  const std::string packer = "'" + support::BuildPath("bin/packer").string() + "' pack source ";
  ASSERT_EQ(std::system((packer + "assets/all.qmp").c_str()), 0);
  ASSERT_EQ(std::system((packer + "assets/sounds.qmp sounds.txt").c_str()), 0);
  BuildFileTable();
  EXPECT_EQ(ReadTextFile("gui/a.png"), "picture");
  EXPECT_THAT(Log(), IsEmpty());
  ClearFileTable();
  std::filesystem::remove(folder / "assets/all.qmp");
  BuildFileTable();
  EXPECT_EQ(ReadTextFile("b.ogg"), "sound");
  EXPECT_FALSE(TFile::Exists("gui/a.png")) << "a list names what goes in";
  EXPECT_NE(std::system((packer + "assets/none.qmp missing.txt 2>/dev/null").c_str()), 0);
}

TEST_F(FileSystem, ThePackerWritesOverNothingButAPack) {
  folder.Write("source/a.txt", "first");
  folder.Write("list.txt", "a.txt\n");
  folder.Write("notes.QMP", "an author's notes");
  const std::string packer = "'" + support::BuildPath("bin/packer").string() + "' pack source ";
  // OUT.qmp forgotten, a source file as OUT, and a file that is named as a pack but is none.
  for (const char* arguments : {"list.txt", "source/a.txt list.txt", "notes.QMP", "notes.QMP list.txt"}) {
    SCOPED_TRACE(arguments);
    EXPECT_NE(std::system((packer + arguments + " 2>refused.txt").c_str()), 0);
    EXPECT_THAT(folder.Read("refused.txt"), HasSubstr("usage: packer pack FOLDER OUT.qmp [LIST]"));
  }
  EXPECT_EQ(folder.Read("list.txt"), "a.txt\n");
  EXPECT_EQ(folder.Read("source/a.txt"), "first");
  EXPECT_EQ(folder.Read("notes.QMP"), "an author's notes");

  // A pack is replaced by a whole one, or not at all.
  ASSERT_EQ(std::system((packer + "assets/a.qmp list.txt").c_str()), 0);
  folder.Write("source/a.txt", "second");
  folder.Write("more.txt", "a.txt\nmissing.txt\n");
  EXPECT_NE(std::system((packer + "assets/a.qmp more.txt 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((packer + "missing/a.qmp list.txt 2>/dev/null").c_str()), 0);
  BuildFileTable();
  EXPECT_EQ(ReadTextFile("a.txt"), "first");
  ClearFileTable();
  ASSERT_EQ(std::system((packer + "assets/a.qmp list.txt").c_str()), 0);
  BuildFileTable();
  EXPECT_EQ(ReadTextFile("a.txt"), "second");
  std::vector<std::string> besideThePack;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "assets")) {
    besideThePack.push_back(entry.path().filename());
  }
  EXPECT_THAT(besideThePack, ElementsAre("a.qmp")) << "no draft is left";

  // A compressed document is written over only a compressed document, and never over the one that it reads.
  folder.Write("doc.xml", "<a/>");
  const std::string zxml = "'" + support::BuildPath("bin/packer").string() + "' zxml doc.xml ";
  for (const char* output : {"list.txt", "doc.xml", "./doc.xml"}) {
    SCOPED_TRACE(output);
    EXPECT_NE(std::system((zxml + output + " 2>refused.txt").c_str()), 0);
    EXPECT_THAT(folder.Read("refused.txt"), HasSubstr("usage: packer pack FOLDER OUT.qmp [LIST]"));
  }
  EXPECT_EQ(folder.Read("list.txt"), "a.txt\n");
  EXPECT_EQ(folder.Read("doc.xml"), "<a/>");
  ASSERT_EQ(std::system((zxml + "doc.zxml").c_str()), 0);
  ASSERT_EQ(std::system((zxml + "doc.zxml").c_str()), 0) << "a compressed document is replaced";
  EXPECT_TRUE(folder.Read("doc.zxml").starts_with("ZXML"));
}

TEST_F(FileSystem, DiskPathsAreListedAndMadeAbsolute) {
  folder.Write("Data/file", "x");
  folder.Write("Data/sub/inner", "x");
  TFileFinder finder("data/");
  TString name;
  EXPECT_TRUE(finder.Next(name) && name == "file" && !finder.Next(name));
  finder.Start("missing");
  EXPECT_FALSE(finder.Next(name));

  const std::string here = std::filesystem::current_path();
  std::filesystem::create_directory_symlink("Data", "link");
  EXPECT_EQ(FullPathFromWide(u"Data/../né"), here + "/né");
  EXPECT_EQ(ShortPathOf("link/file"), here + "/Data/file");
  EXPECT_EQ(ShortPathOf("missing"), here + "/missing");
}

}  // namespace
}  // namespace FH50
