#include "engine/core/files/file.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/core/base/faulttally.h"
#include "engine/core/files/filestream.h"
#include "engine/core/files/filesystem.h"
#include "packer/packwriter.h"
#include "support/faultydisk.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

using enum TFileMode;
using enum TSeekOrigin;
using Fault = support::FaultyDisk::Fault;

constexpr std::string_view kDigits = "0123456\xFF";

/// The same bytes in each kind of file.
class Files : public support::FileFixture {
 protected:
  Files() {
    WriteAsset("disk", kDigits);
    WriteAsset("a.qmp", *packer::BuildPack({{"pack", std::string(kDigits)}, {"z", "beyond"}}));
    AddMemoryFile("memory", kDigits.data(), kDigits.size());
  }

  static TFile Opened(const TString& name) {
    TFile file;
    EXPECT_TRUE(file.Open(name));
    if (name == "buffer:") file.WriteAll(AsBytes(kDigits));
    file.Seek(0, kStart);
    return file;
  }
};

TEST_F(Files, EveryKindReadsAndSeeksAlike) {
  for (const TString name : {"disk", "pack", "memory", "buffer:"}) {
    SCOPED_TRACE(name);
    TFile file = Opened(name);
    file.Seek(4, kStart);
    FileSeek(&file, -1, kCurrent);
    EXPECT_EQ(file.Length(), 8u);
    EXPECT_EQ(FileGetc(&file), '3');
    FileUngetc(&file);
    EXPECT_EQ(FileTell(&file), 3);

    file.Seek(-1, kEnd);
    EXPECT_EQ(FileGetc(&file), 0xFF);
    EXPECT_EQ(file.AtEnd(), name == "memory");
    EXPECT_EQ(FileGetc(&file), kEndOfFile);
    EXPECT_TRUE(FileAtEnd(&file));

    file.Seek(6, kStart);
    EXPECT_FALSE(file.AtEnd());
    char bytes[8];
    EXPECT_EQ(FileRead(&file, bytes, sizeof bytes), 2u);
    EXPECT_EQ(AsText(*file.ReadAll()), kDigits);

    file.Seek(0, kStart);
    file.Seek(-5, kCurrent);
    EXPECT_EQ(file.Tell(), name == "disk" ? 0 : 8);
  }
}

TEST_F(Files, AFailedOpenLeavesAHarmlessHandle) {
  TFile file = Opened("disk");
  EXPECT_FALSE(file.Open("missing"));
  EXPECT_TRUE(FileError(&file) && file.AtEnd());
  EXPECT_EQ(file.Tell(), -1);
  EXPECT_FALSE(file.ReadAll() || FilePutc(&file, 'x'));
  EXPECT_EQ(OpenFile("::assets"), nullptr);
  EXPECT_EQ(OpenFile("BUFFER:"), nullptr);
}

TEST_F(Files, WritesGoWhereTheModeSays) {
  for (const auto& [mode, text] : {std::pair{kWrite, "long text"}, {kWrite, "abc"}, {kAppend, "de"}, {kUpdate, "X"}}) {
    std::unique_ptr<TFile> file = OpenFile("user:a.txt", mode);
    EXPECT_EQ(FileWrite(file.get(), text, std::strlen(text)), std::strlen(text));
    CloseFile(file);
  }
  EXPECT_EQ(folder.Read("user/a.txt"), "Xbcde");

  TFile buffer = Opened("buffer:");
  buffer.Seek(6, kStart);
  FilePutString(&buffer, "abcd");
  EXPECT_EQ(buffer.GetText(), "012345abcd");

  EXPECT_EQ(OpenFile("memory", kWrite), nullptr);
  const auto entry = OpenFile("pack", kWrite);
  EXPECT_FALSE(FilePutc(entry.get(), 'x') || entry->Close());
}

TEST_F(Files, AWholeFileIsReplacedEntirelyOrNotAtAll) {
  ASSERT_TRUE(WriteWholeFile("user:save/a.dat", "old"));
  support::FaultyDisk disk;
  for (const Fault fault : {Fault::kOpenForWriting, Fault::kWrite, Fault::kSync, Fault::kClose, Fault::kRename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    disk.Fail(fault, "a.dat", 2);
    EXPECT_FALSE(WriteWholeFile("user:save/a.dat", "new bytes"));
    EXPECT_EQ(ReadTextFile("user:save/a.dat"), "old");
    EXPECT_EQ(host::ListFolder(folder / "user/save").size(), 1u);
  }
  disk.Heal();
  EXPECT_TRUE(WriteWholeFile("user:save/a.dat", "new bytes"));
  EXPECT_EQ(folder.Read("user/save/a.dat"), "new bytes");
}

/// Whatever stands in a file's place, a write replaces only what the rule lets it, and never a folder, a pipe, a
/// device, or another file of its folder that a link leads to.
TEST_F(Files, AWholeFileReplacesOnlyWhatItsRuleLetsIt) {
  namespace fs = std::filesystem;
  using Rule = host::LinkRule;
  const fs::path user = folder / "user";
  fs::create_directories(user);
  const fs::path outside = folder / "outside.txt";
  const fs::path pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
  // Only root may make one; a pipe then stands for it.
  const fs::path device = folder / "null";
  const dev_t nullDevice = makedev(1, 3);
  if (mknod(device.c_str(), S_IFCHR | S_IRUSR | S_IWUSR, nullDevice) != 0) {
    ASSERT_EQ(mkfifo(device.c_str(), S_IRUSR | S_IWUSR), 0);
  }
  const struct {
    const char* what;
    std::function<void(const fs::path&)> place;
    bool savesWrite;           ///< Whether a save, which follows a link out of the folder, writes.
    bool savesWriteThrough;    ///< Whether the bytes then reach the file that the link leads to.
    bool ownWrites;            ///< Whether the game's own bookkeeping, which replaces a link itself, writes.
    const char* refusal = "";  ///< What the refusal says, where it must say it whatever the rule.
  } cases[] = {
      {"nothing", [](const fs::path&) {}, true, false, true},
      {"a plain file", [](const fs::path& at) { support::WriteFile(at, "old"); }, true, false, true},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, false, false, false, "it is a folder"},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), S_IRUSR | S_IWUSR), 0); }, false, false, false},
      // A device of the test's own, so that a write that wrongly went through could replace nothing of the system's.
      {"a device", [&](const fs::path& at) { fs::create_symlink(device, at); }, false, false, true},
      {"a link out of the folder", [&](const fs::path& at) { fs::create_symlink(outside, at); }, true, true, true},
      {"a link to another file of the folder", [&](const fs::path& at) { fs::create_symlink("other.dat", at); }, false,
       false, true},
      {"a link to a pipe", [&](const fs::path& at) { fs::create_symlink(pipe, at); }, false, false, true},
      {"a link to nothing", [&](const fs::path& at) { fs::create_symlink(folder / "gone/x", at); }, false, false, true},
      {"a link in the place of its draft",
       [&](const fs::path& at) { fs::create_symlink(outside, host::DraftName(at.string())); }, true, false, true},
  };
  for (const auto& c : cases) {
    for (const Rule rule : {Rule::kFollowOutOfTheFolder, Rule::kReplaceTheLink}) {
      SCOPED_TRACE(std::string(c.what) + (rule == Rule::kReplaceTheLink ? ", replacing a link" : ", a save"));
      fs::remove_all(user / "a.dat");
      support::WriteFile(outside, "outside");
      support::WriteFile(user / "other.dat", "other");
      c.place(user / "a.dat");
      const bool writes = rule == Rule::kReplaceTheLink ? c.ownWrites : c.savesWrite;
      TString why;
      EXPECT_EQ(WriteWholeFile("user:a.dat", AsBytes(std::string_view("new")), &why, rule), writes) << why;
      EXPECT_EQ(why.IsEmpty(), writes);
      EXPECT_NE(why.Str().find(c.refusal), std::string::npos) << why;
      const bool through = rule == Rule::kFollowOutOfTheFolder && c.savesWriteThrough;
      EXPECT_EQ(support::ReadFile(outside), through ? "new" : "outside");
      EXPECT_EQ(support::ReadFile(user / "other.dat"), "other");
      EXPECT_TRUE(fs::is_fifo(pipe));
      EXPECT_FALSE(fs::is_regular_file(device));
      if (writes && !through) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user / "a.dat")));
      }
      if (writes) {
        EXPECT_EQ(support::ReadFile(user / "a.dat"), "new");
      }
    }
  }
}

TEST_F(Files, AFileWrittenWhereItStandsKeepsToTheRuleOfEveryWrite) {
  namespace fs = std::filesystem;
  const fs::path user = folder / "user";
  fs::create_directories(user);
  const fs::path outside = folder / "outside.txt";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> place;
    bool opens;
    bool reachesOutside;  ///< Whether the bytes reach the file out of the folder that a link leads to.
  } cases[] = {
      {"nothing", [](const fs::path&) {}, true, false},
      {"a plain file", [](const fs::path& at) { support::WriteFile(at, "old"); }, true, false},
      {"a link out of the folder", [&](const fs::path& at) { fs::create_symlink(outside, at); }, true, true},
      {"a link to another file of the folder", [](const fs::path& at) { fs::create_symlink("user00.dat", at); }, false,
       false},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), S_IRUSR | S_IWUSR), 0); }, false, false},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, false, false},
  };
  for (const auto& c : cases) {
    for (const TFileMode mode : {TFileMode::kWrite, TFileMode::kAppend}) {
      SCOPED_TRACE(std::string(c.what) + (mode == TFileMode::kWrite ? ", rewritten" : ", appended to"));
      fs::remove_all(user / "autotestlog.txt");
      support::WriteFile(outside, "outside");
      support::WriteFile(user / "user00.dat", "Ann's save");
      c.place(user / "autotestlog.txt");
      TFile file;
      EXPECT_EQ(file.Open("user:autotestlog.txt", mode) && file.WriteAll(AsBytes(std::string_view("new"))), c.opens);
      file.Close();
      EXPECT_EQ(support::ReadFile(user / "user00.dat"), "Ann's save");
      if (c.reachesOutside) {
        EXPECT_TRUE(support::ReadFile(outside).ends_with("new"));
      } else {
        EXPECT_EQ(support::ReadFile(outside), "outside");
      }
    }
  }
}

/// Copies of the game that ended may leave drafts by the thousand: each is removed, and the log names the first few
/// and counts the rest, so that its own first lines are kept.
TEST_F(Files, StaleDraftsAreRemovedAndTheirLinesCounted) {
  namespace fs = std::filesystem;
  const fs::path user = folder / "user";
  fs::create_directories(user);
  constexpr int kDrafts = 40;
  // Numbers above any that the system gives a process belong to no running copy.
  for (int draft = 0; draft < kDrafts; ++draft) {
    support::WriteFile(user / ("user00.dat." + std::to_string(1'000'000'000 + draft) + ".tmp"), "half");
  }
  support::WriteFile(user / "user00.dat", "Ann's save");
  const size_t before = Log().size();
  RemoveStaleDrafts(user.string().c_str());
  const std::string log = Log().substr(before);
  EXPECT_EQ(host::ListFolder(user.string()).size(), 1u) << "only the save is left";
  size_t named = 0;
  for (size_t at = log.find("Removed user00.dat."); at != std::string::npos;
       at = log.find("Removed user00.dat.", at + 1))
    ++named;
  EXPECT_EQ(named, size_t{kNamedFaultsOfAKind});
  EXPECT_THAT(log, testing::HasSubstr(std::to_string(kDrafts - kNamedFaultsOfAKind) +
                                      " more like \"Removed ..., which a copy of the game that has ended left half "
                                      "written\" are not named one by one"));
}

}  // namespace
}  // namespace FH50
