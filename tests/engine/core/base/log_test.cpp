#include "engine/core/base/log.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "host/system/result.h"
#include "support/faultydisk.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using DebugLog = support::FileFixture;

constexpr size_t kStampAndLineEnd = 28;

TEST_F(DebugLog, EachRunStartsAFreshFileOfStampedLines) {
  folder.Write("new/logfile.txt", "the last run");
  SetLogFile((folder / "new").c_str());
  SetLogFile("__MEMORYMAX__536870912");
  // As it stands, and every line stamped, as for a library's report of several lines.
  LogMessage("100%%%% %s\nmore\n\nlast\n");
  SetLogFile(nullptr);
  LogMessage("lost");
  const std::string stamp = "[A-Z].. [A-Z].. [0-9]{2} [0-9:]{8} [0-9]{4}: ";
  EXPECT_THAT(folder.Read("new/logfile.txt"),
              MatchesRegex(stamp + "100%%%% %s\r\n" + stamp + "more\r\n" + stamp + "\r\n" + stamp + "last\r\n"));
  EXPECT_EQ(GetLogFilePath(), "");
}

TEST_F(DebugLog, TheLastRunsLogStaysWhenTheNewOneCannotBeWritten) {
  support::FaultyDisk disk;
  for (const auto fault : {support::FaultyDisk::Fault::kWrite, support::FaultyDisk::Fault::kOpenForWriting}) {
    folder.Write("full/logfile.txt", "the last run");
    disk.Fail(fault, "full");
    SetLogFile((folder / "full").c_str());
    LogMessage("lost");
    disk.Heal();
    LogMessage("lost as well");
    EXPECT_EQ(folder.Read("full/logfile.txt"), "the last run");
    EXPECT_EQ(GetLogFilePath(), "");
  }
}

TEST_F(DebugLog, ItIsWrittenOnlyWhereTheRuleOfEveryWriteLetsIt) {
  namespace fs = std::filesystem;
  const fs::path log = folder / "play/logfile.txt";
  const struct {
    const char* what;
    fs::path target;
    bool followed;
  } links[] = {
      {"a link to another file of the folder", "user00.dat", false},
      {"a link out of the folder, as a user may keep the log elsewhere", folder / "kept/log.txt", true},
  };
  for (const auto& link : links) {
    SCOPED_TRACE(link.what);
    folder.Write("play/user00.dat", "Ann's save");
    folder.Write("kept/log.txt", "");
    SetLogFile((folder / "play").c_str());
    fs::create_symlink(link.target, log);
    LogMessage("a line");
    EXPECT_EQ(folder.Read("play/user00.dat"), "Ann's save");
    EXPECT_EQ(folder.Read("kept/log.txt").ends_with("a line\r\n"), link.followed);
    EXPECT_EQ(GetLogFilePath().IsEmpty(), !link.followed) << "a log that may not be written ends";
    fs::remove(log);
  }
}

TEST_F(DebugLog, AFullLogGoesOnInTheMiddle) {
  const std::string line(1024 - kStampAndLineEnd, 'x');
  for (int i = 0; i < 101; ++i) LogMessage(line);
  const std::string full = Log();
  ASSERT_EQ(full.size(), 101u * 1024);

  LogMessage("one");
  LogMessage("two");
  EXPECT_EQ(Log().size(), full.size());
  EXPECT_EQ(Log().substr(0, 51200), full.substr(0, 51200));
  EXPECT_THAT(Log().substr(51200, 200),
              MatchesRegex("(\r\n){4} \\*{18} LOG WRAP AROUND \\*{18}(\r\n){4}.{24}: one\r\n.{24}: two\r\nx+"));
}

TEST_F(DebugLog, ThreadsLoseNoLines) {
  const auto write = [] {
    for (int i = 0; i < 200; ++i) LogMessage("line");
  };
  std::thread other(write);
  write();
  other.join();
  EXPECT_EQ(Log().size(), 400 * (4 + kStampAndLineEnd));
}

TEST(DeviceErrors, NameTheCodeAndThePlace) {
  const auto code = static_cast<uint32_t>(host::Result::kDeviceLost);
  const std::string line = FormatDxError(GetDxErrorText(code), code, "a.cpp", 7).Str();
  EXPECT_THAT(line, HasSubstr(std::string("DX Error: ") + host::ResultName(host::Result::kDeviceLost) + ": "));
  EXPECT_THAT(line, HasSubstr(" (0x88760868), File a.cpp, Line 7"));
}

}  // namespace
}  // namespace FH50
