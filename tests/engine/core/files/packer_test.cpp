#include <gmock/gmock.h>
#include <sys/stat.h>

#include <map>

#include "host/system/replacement.h"
#include "packer/packwriter.h"
#include "support/faultydisk.h"
#include "support/tempfolder.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct Outcome {
  int status = 0;
  std::string said;  ///< On standard error.
};

/// Runs the packer in `folder`.
Outcome RunPacker(const support::TempFolder& folder, const std::string& arguments) {
  const support::TempFolder elsewhere;
  const fs::path said = elsewhere / "said.txt";
  const std::string command = "cd '" + folder.Path().string() + "' && '" + support::BuildPath("bin/packer").string() +
                              "' " + arguments + " 2>'" + said.string() + "'";
  const int status = std::system(command.c_str());
  return {status, support::ReadFile(said)};
}

/// Each file below the folder, by its path, with its bytes or what it is, without following a link or opening a pipe.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = entry.symlink_status();
    contents[entry.path().lexically_relative(folder)] =
        fs::is_symlink(status)        ? "link to " + fs::read_symlink(entry).string()
        : fs::is_regular_file(status) ? support::ReadFile(entry)
                                      : "type " + std::to_string(static_cast<int>(status.type()));
  }
  return contents;
}

TEST(Packer, RefusesWhatItMustNotWriteOrPackAndTouchesNothing) {
  const support::TempFolder outer;
  const support::TempFolder folder;
  outer.Write("outside.txt", "the author's");
  folder.Write("source/a.txt", "first");
  folder.Write("source/gui/b.png", "picture");
  ASSERT_EQ(mkfifo((folder / "pipe.qmp").c_str(), S_IRUSR | S_IWUSR), 0);
  ASSERT_EQ(mkfifo((folder / "source/fifo.txt").c_str(), S_IRUSR | S_IWUSR), 0);
  fs::create_symlink(outer / "outside.txt", folder / "source/out.txt");
  fs::create_directory_symlink(outer.Path(), folder / "source/up");
  fs::create_symlink("pipe.qmp", folder / "to-pipe.qmp");
  fs::create_symlink("gone.qmp", folder / "dangling.qmp");
  fs::create_directory(folder / "folder.qmp");
  folder.Write("doc.xml", "<a/>");
  const std::string outside = (outer / "outside.txt").string();
  folder.Write("up.txt", "a.txt\n\n../outside.txt\n");
  folder.Write("back.txt", "gui/../../source/a.txt\n");
  folder.Write("absolute.txt", outside + "\n");
  folder.Write("links.txt", "a.txt\nout.txt\nup/outside.txt\n");
  folder.Write("fifo.txt", "fifo.txt\n");
  folder.Write("twice.txt", "a.txt\r\ngui/b.png\r\n./a.txt\r\n");
  folder.Write("empty.txt", "\n\r\n");
  // The game finds a file whatever its capitals, and by a name on one line.
  folder.Write("names/A.txt", "upper");
  folder.Write("names/a.txt", "lower");
  folder.Write("names/two\nlines.txt", "broken");
  folder.Write("names/fine.txt", "fine");
  folder.Write("cased.txt", "fine.txt\nFINE.txt\n");
  const auto before = Contents(folder.Path());

  const struct {
    const char* arguments;
    std::vector<std::string> said;
  } refusals[] = {
      {"pack", {"pack: FOLDER and OUT.qmp are missing"}},
      {"pack source", {"pack: OUT.qmp is missing"}},
      {"zxml doc.xml", {"zxml: OUT.xml is missing"}},
      {"pack source pipe.qmp", {"pipe.qmp: is a pipe, not a file, so it is not written"}},
      {"pack source to-pipe.qmp up.txt", {"to-pipe.qmp: is a link to a pipe"}},
      {"zxml doc.xml pipe.qmp", {"pipe.qmp: is a pipe"}},
      {"pack source folder.qmp", {"folder.qmp: is a folder"}},
      {"pack source dangling.qmp", {"dangling.qmp: is a link to nothing"}},
      {"pack source missing/a.qmp links.txt", {"missing/a.qmp: cannot be made, as there is no folder missing"}},
      {"pack source doc.xml/a.qmp", {"doc.xml/a.qmp: cannot be made, as doc.xml is no folder"}},
      {"pack source a.qmp up.txt", {"up.txt:3: ../outside.txt: leads out of source"}},
      {"pack source a.qmp back.txt", {"back.txt:1: gui/../../source/a.txt: leads out of source"}},
      {"pack source a.qmp absolute.txt", {"absolute.txt:1: " + outside + ": is an absolute path"}},
      {"pack source a.qmp links.txt",
       {"links.txt:2: out.txt: leads out of source through a link, to " + outside,
        "links.txt:3: up/outside.txt: leads out of source through a link"}},
      {"pack source a.qmp fifo.txt", {"fifo.txt:1: fifo.txt: is a pipe, not a file"}},
      {"pack source a.qmp twice.txt", {"twice.txt:3: ./a.txt: names a.txt again, after twice.txt:1: a.txt"}},
      {"pack source a.qmp empty.txt", {"empty.txt: names no file, so no pack is written"}},
      {"pack names a.qmp",
       {"names/a.txt: differs from names/A.txt only in capitals, and the game finds a file whatever its capitals, so "
        "it would read only one of the two; it is not packed",
        "names/two\nlines.txt: its name holds a line break, so the game could never ask for it"}},
      {"pack names a.qmp cased.txt", {"cased.txt:2: FINE.txt: differs from cased.txt:1: fine.txt only in capitals"}},
      {"pack source a.qmp",
       {"source/out.txt: leads out of source through a link",
        "source/up: leads out of source through a link, to " + outer.Path().string(), "source/fifo.txt: is a pipe"}},
  };
  for (const auto& [arguments, said] : refusals) {
    SCOPED_TRACE(arguments);
    const Outcome run = RunPacker(folder, arguments);
    EXPECT_NE(run.status, 0);
    for (const std::string& words : said) EXPECT_THAT(run.said, HasSubstr("packer: " + words)) << run.said;
  }
  EXPECT_EQ(Contents(folder.Path()), before);
  EXPECT_EQ(Contents(outer.Path()), (std::map<std::string, std::string>{{"outside.txt", "the author's"}}));
}

TEST(Packer, NamesEachFileOfAListAsTheGameAsksForIt) {
  const support::TempFolder folder;
  folder.Write("source/a.txt", "first");
  folder.Write("source/gui/b.png", "picture");
  folder.Write("list.txt", "./a.txt\r\n\r\ngui/../gui/b.png\r\n");
  const Outcome run = RunPacker(folder, "pack source a.qmp list.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.said, "");
  EXPECT_EQ(folder.Read("a.qmp"), *BuildPack({{"a.txt", "first"}, {"gui/b.png", "picture"}}));
}

TEST(Packer, WarnsOfALinkToAFolderWithinWhoseFilesArePackedByTheirOwnNamesOnly) {
  const support::TempFolder folder;
  folder.Write("source/a.txt", "first");
  folder.Write("source/gui/b.png", "picture");
  fs::create_directory_symlink("gui", folder / "source/skin");
  fs::create_directory_symlink(".", folder / "source/again");
  const Outcome run = RunPacker(folder, "pack source a.qmp");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.said, HasSubstr("packer: source/skin: warning: a link to gui, a folder within source; its files "
                                  "are packed only by their names there, so their names under skin/, which the game "
                                  "finds while the files are loose, are missing from the pack"));
  EXPECT_THAT(run.said, HasSubstr("packer: source/again: warning: a link to source itself"));
  EXPECT_EQ(folder.Read("a.qmp"), *BuildPack({{"a.txt", "first"}, {"gui/b.png", "picture"}}));
}

TEST(Packer, WritesThroughALinkToThePackItLeadsToAndKeepsItsMode) {
  const support::TempFolder folder;
  folder.Write("source/a.txt", "new");
  folder.Write("list.txt", "a.txt\n");
  folder.Write("shipped/real.qmp", *BuildPack({{"a.txt", "old"}}));
  fs::create_symlink("shipped/real.qmp", folder / "link.qmp");
  fs::create_symlink("link.qmp", folder / "chain.qmp");
  using enum fs::perms;
  for (const auto& [output, mode] : {std::pair("link.qmp", owner_read | group_read | others_read),
                                     {"chain.qmp", owner_read | owner_write | group_read | group_write}}) {
    SCOPED_TRACE(output);
    fs::remove(folder / "shipped/real.qmp");
    folder.Write("shipped/real.qmp", *BuildPack({{"a.txt", "old"}}));
    fs::permissions(folder / "shipped/real.qmp", mode);
    const Outcome run = RunPacker(folder, std::string("pack source ") + output + " list.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.said, "");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / output)));
    EXPECT_EQ(folder.Read("shipped/real.qmp"), *BuildPack({{"a.txt", "new"}}));
    EXPECT_EQ(fs::status(folder / "shipped/real.qmp").permissions(), mode);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "shipped"), {}), 1) << "no draft is left";
  }
}

TEST(Packer, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  using Fault = support::FaultyDisk::Fault;
  const support::TempFolder folder;
  const std::string pack = (folder / "a.qmp").string();
  folder.Write("a.qmp", "old");
  support::FaultyDisk disk;
  const struct {
    Fault fault;
    const char* reason;
  } faults[] = {
      {Fault::kWrite, "the disk took 3 of 9 bytes (No space left on device)"},
      {Fault::kSync, "not all of it reached the disk (Input/output error)"},
      {Fault::kClose, "not all of it reached the disk (Input/output error)"},
      {Fault::kOpenForWriting, "no new file can be made beside it (Permission denied)"},
      {Fault::kRename, "it cannot take the place of the old file (Permission denied)"},
  };
  for (const auto& [fault, reason] : faults) {
    SCOPED_TRACE(reason);
    disk.Fail(fault, "a.qmp", 3);
    std::string why;
    EXPECT_FALSE(host::WriteInPlace(pack, "new bytes", why));
    EXPECT_THAT(why, HasSubstr(reason));
    EXPECT_EQ(folder.Read("a.qmp"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << "no draft is left";
  }
  disk.Heal();
  std::string why;
  EXPECT_TRUE(host::WriteInPlace(pack, "new bytes", why));
  EXPECT_EQ(folder.Read("a.qmp"), "new bytes");
}

}  // namespace
}  // namespace packer
