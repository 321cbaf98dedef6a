#include "host/system/disk.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <climits>

#include "host/system/mappedfile.h"
#include "support/tempfolder.h"

namespace host {
namespace {

class DiskTest : public testing::Test {
 protected:
  std::vector<std::string> Listing(const std::string& relative) const {
    std::vector<std::string> names;
    for (const FolderEntry& entry : ListFolder(folder_ / relative))
      names.push_back(entry.name + (entry.isFolder ? "/" : ""));
    return names;
  }

  support::TempFolder folder_;
  Disk& disk_ = Use<Disk>();
};

TEST_F(DiskTest, ModesCreateKeepOrEmptyAFile) {
  const std::pair<FileMode, const char*> cases[] = {
      {FileMode::kWrite, "XY"}, {FileMode::kAppend, "abcXY"}, {FileMode::kUpdate, "XYc"}};
  for (const auto& [mode, expected] : cases) {
    folder_.Write("file", "abc");
    const auto file = disk_.Open(folder_ / "file", mode);
    EXPECT_EQ(file->Write("XY", 2), 2u);
    EXPECT_EQ(file->Length(), std::ssize(std::string_view(expected)));
    EXPECT_TRUE(file->Sync());
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(folder_.Read("file"), expected);
  }
  EXPECT_FALSE(disk_.Open(folder_ / "missing", FileMode::kRead));
  EXPECT_FALSE(disk_.Open(folder_ / "missing", FileMode::kUpdate));
  EXPECT_FALSE(disk_.Open(folder_.Path(), FileMode::kRead));
}

TEST_F(DiskTest, ReadsAndWritesMixAndTheEndShowsAfterAShortRead) {
  folder_.Write("file", "abcd");
  const auto file = disk_.Open(folder_ / "file", FileMode::kUpdate);
  char text[5] = "";
  file->Read(text, 1);
  file->Write("X", 1);
  EXPECT_EQ(file->Read(text, 2), 2u);
  EXPECT_STREQ(text, "cd");
  EXPECT_FALSE(file->AtEnd());
  EXPECT_EQ(file->Read(text, 1), 0u);
  EXPECT_TRUE(file->AtEnd());

  EXPECT_FALSE(file->Seek(-5, SeekFrom::kEnd));
  EXPECT_TRUE(file->Seek(-3, SeekFrom::kCurrent));
  EXPECT_EQ(file->Tell(), 1);
  file->Read(text, 3);
  EXPECT_STREQ(text, "Xcd");
}

TEST_F(DiskTest, CloseReportsAWriteThatWasLostEarlier) {
  for (const bool seekFirst : {false, true}) {
    const auto file = disk_.Open("/dev/full", FileMode::kWrite);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write("save", 4), 4u);
    if (seekFirst) file->Seek(0, SeekFrom::kStart);
    EXPECT_FALSE(file->Close());
  }
}

TEST_F(DiskTest, APipeOrADeviceIsNotReadAndKeepsNoOpenWaiting) {
  ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), S_IRUSR | S_IWUSR), 0);
  for (const FileMode mode : {FileMode::kRead, FileMode::kUpdate, FileMode::kWrite}) {
    SCOPED_TRACE(static_cast<int>(mode));
    EXPECT_FALSE(disk_.Open(folder_ / "pipe", mode));
  }
  EXPECT_FALSE(disk_.Open("/dev/zero", FileMode::kRead));
}

TEST_F(DiskTest, AFolderIsWritableOnlyWhenTheLongestNameFitsItsPath) {
  const std::string longName = "globalvalues.dat";
  // Just long enough that a draft of the long name no longer fits in a path, while that of a short one still does.
  const size_t room = PATH_MAX - ("/" + DraftName(longName)).size();
  std::string folder = folder_.Path();
  while (folder.size() < room) {
    constexpr size_t kLongest = 200;
    const size_t left = room - folder.size() - 1;
    // Every component holds at least one character.
    const size_t part = left <= kLongest ? left : left == kLongest + 1 ? kLongest - 1 : kLongest;
    folder += "/" + std::string(part, 'f');
  }
  ASSERT_EQ(folder.size(), room);
  ASSERT_TRUE(disk_.CreateFolders(folder));
  EXPECT_TRUE(CanWriteIn(folder));
  EXPECT_FALSE(CanWriteIn(folder, longName));
  EXPECT_TRUE(CanWriteIn(folder_.Path(), longName));
  EXPECT_TRUE(ListFolder(folder).empty()) << "the probe is removed";
  EXPECT_EQ(Listing("").size(), 1u);
}

TEST_F(DiskTest, RenamesRemovesAndCreatesFolders) {
  folder_.Write("new", "new");
  folder_.Write("old", "old");
  EXPECT_TRUE(disk_.Rename(folder_ / "new", folder_ / "old"));
  EXPECT_FALSE(disk_.Rename(folder_ / "new", folder_ / "old"));
  EXPECT_EQ(folder_.Read("old"), "new");

  EXPECT_TRUE(disk_.CreateFolders(folder_ / "a/b/"));
  EXPECT_TRUE(disk_.CreateFolders(folder_ / "a"));
  EXPECT_FALSE(disk_.CreateFolders(folder_ / "old/c"));
  EXPECT_FALSE(disk_.Remove(folder_ / "a/b"));
  EXPECT_TRUE(disk_.Remove(folder_ / "old"));
  EXPECT_FALSE(CanAccess(folder_ / "old", Access::kRead));
}

TEST_F(DiskTest, ListingsAreSortedAndNoLinkMakesAWalkEndless) {
  for (const char* name : {"a/z", "a/B", "a/m/x", "b/y"}) folder_.Write(name, "");
  for (const auto& [link, target] :
       {std::pair{"a/up", ".."}, {"a/broken", "gone"}, {"a/toB", "../b"}, {"b/toA", "../a"}}) {
    std::filesystem::create_symlink(target, folder_ / link);
  }
  EXPECT_THAT(Listing("a"), testing::ElementsAre("B", "m/", "toB/", "z"));
  EXPECT_THAT(Listing("a/toB"), testing::ElementsAre("y"));
  EXPECT_THAT(Listing("missing"), testing::IsEmpty());
}

TEST_F(DiskTest, MatchCaseFindsTheSpellingOnDisk) {
  folder_.Write("Gui/Menu.PNG", "");
  folder_.Write("Gui/menu.png", "");
  const std::pair<const char*, const char*> cases[] = {
      {"gui/MENU.png", "Gui/Menu.PNG"}, {"gui/menu.png", "Gui/menu.png"}, {"GUI/New/File", "Gui/New/File"}};
  for (const auto& [asked, found] : cases) EXPECT_EQ(MatchCase(folder_ / asked), folder_ / found);
}

TEST_F(DiskTest, MapsOnlyFilesWithContent) {
  folder_.Write("pack", "abc");
  folder_.Write("empty", "");
  const auto mapped = MappedFile::Open(folder_ / "pack");
  EXPECT_EQ(std::string(mapped->Bytes().begin(), mapped->Bytes().end()), "abc");
  for (const char* name : {"empty", "missing", "."}) EXPECT_FALSE(MappedFile::Open(folder_ / name)) << name;
}

}  // namespace
}  // namespace host
