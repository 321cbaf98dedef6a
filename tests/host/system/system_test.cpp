#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

#include "host/system/disk.h"
#include "host/system/folderlock.h"
#include "host/system/machine.h"
#include "host/system/paths.h"
#include "host/system/process.h"
#include "host/system/sharedlibrary.h"
#include "host/system/singleinstance.h"
#include "host/system/thread.h"
#include "support/faultydisk.h"
#include "support/steppedclock.h"
#include "support/tempfolder.h"

namespace host {
namespace {

TEST(Service, ASubstituteHoldsOnlyWhileItLives) {
  {
    support::SteppedClock clock;
    const uint32_t start = Use<Clock>().Milliseconds();
    clock.Advance(1500);
    EXPECT_EQ(Use<Clock>().Milliseconds() - start, 1500u);
  }
  EXPECT_EQ(&Use<Clock>(), &Clock::Native());
}

TEST(Clock, FormatsLocalTimesOfAnyLength) {
  const support::SteppedClock clock;
  setenv("TZ", "EET-2", 1);
  tzset();
  EXPECT_EQ(FormatLocalTime("%Y-%m-%d %H:%M"), "2021-03-02 14:00");
  EXPECT_EQ(FormatLocalTime(""), "");
  const std::string padding(700, 'x');
  EXPECT_EQ(FormatLocalTime(padding + "%Y"), padding + "2021");
}

TEST(Paths, UserFoldersFollowTheEnvironment) {
  const support::TempFolder home;
  setenv("HOME", home.Path().c_str(), 1);
  for (const char* variable : {"XDG_DESKTOP_DIR", "XDG_CONFIG_HOME"}) unsetenv(variable);

  setenv("XDG_DATA_HOME", "/some/where/", 1);
  EXPECT_EQ(UserDataFolder(), "/some/where");
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(UserDataFolder(), home / ".local/share");

  home.Write(".config/user-dirs.dirs", "# Folders\nXDG_DESKTOP_DIR=\"$HOME/My Desk\"\n");
  EXPECT_EQ(DesktopFolder(), "");
  home.Write("My Desk/note", "");
  EXPECT_EQ(DesktopFolder(), home / "My Desk");

  EXPECT_EQ(AbsolutePath("a/../b/./c/"), WorkingFolder() + "/b/c");
}

TEST(Process, CommandLinesQuoteOnlyAWorkingFolderWithBlanks) {
  const char* argv[] = {"game", "--multiple", "-wd=/my games", "options=a=1 x", "-wd=\"/a b\"", "-wd=/plain"};
  EXPECT_EQ(JoinCommandLine(std::size(argv), argv),
            "--multiple -wd=\"/my games\" options=a=1 x -wd=\"/a b\" -wd=/plain");
  EXPECT_EQ(JoinCommandLine(1, argv), "");
}

TEST(Process, ArgumentsReachAProgramUntouched) {
  const support::TempFolder folder;
  const std::string pipe = folder / "a b;$HOME";
  folder.Write("source", "copied");
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
  ASSERT_TRUE(Use<Launcher>().Start("cp", {folder / "source", pipe}));
  EXPECT_EQ(support::ReadFile(pipe), "copied");
  EXPECT_FALSE(Use<Launcher>().Start(folder / "no such program", {}));
}

TEST(Process, AProgramThatEndsInFailureWhileItIsWatchedWasNotStarted) {
  using namespace std::chrono_literals;
  Launcher& launcher = Use<Launcher>();
  EXPECT_FALSE(launcher.StartAndCheck("false", {}, 60s));
  EXPECT_TRUE(launcher.StartAndCheck("true", {}, 60s));
  EXPECT_FALSE(launcher.StartAndCheck("no such program", {}, 60s));
  // One that goes on running past the watch counts as started.
  EXPECT_TRUE(launcher.StartAndCheck("sleep", {"1"}, 0ms));
}

TEST(Process, AProgramItStartsEndsOnABrokenPipeAsItWouldElsewhere) {
  using namespace std::chrono_literals;
  FailWritesToAPipeWithoutAReader();
  FailWritesBeyondTheFileSizeLimit();
  // The signals that it ignores, by their bits from SIGHUP up: SIGPIPE is 13 and SIGXFSZ is 25.
  const std::string neitherIgnored =
      "mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status); [ $((0x$mask & 0x1001000)) -eq 0 ]";
  EXPECT_FALSE(std::system(("sh -c \"" + neitherIgnored + "\"").c_str()) == 0) << "the check sees them ignored here";
  EXPECT_TRUE(Use<Launcher>().StartAndCheck("sh", {"-c", neitherIgnored}, 60s));
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_DFL);
}

TEST(SingleInstance, ASecondClaimFailsAndKnocks) {
  const support::TempFolder runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  for (int run = 0; run < 2; ++run) {
    const auto first = SingleInstance::Claim("/games/one");
    ASSERT_TRUE(first);
    EXPECT_TRUE(SingleInstance::Claim("/games/other"));
    EXPECT_FALSE(first->TakeRaiseRequest());

    EXPECT_FALSE(SingleInstance::Claim("/games/one"));
    EXPECT_TRUE(first->TakeRaiseRequest());
    EXPECT_FALSE(first->TakeRaiseRequest());
  }
}

TEST(FolderLock, IsHeldAgainstEveryOtherClaimUntilItEnds) {
  const support::TempFolder data;
  std::unique_ptr<FolderLock> first;
  std::unique_ptr<FolderLock> second;
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(FolderLock::Take(data.Path(), first), FolderLock::Outcome::kTaken);
    EXPECT_TRUE(first);
    EXPECT_EQ(FolderLock::Take(data.Path(), second), FolderLock::Outcome::kHeldByAnother);
    EXPECT_FALSE(second);
    first.reset();
  }
  // So that the lock of a folder shared with others shows too, one that is read-only still takes it.
  chmod(data.Path().c_str(), S_IRUSR | S_IXUSR);
  EXPECT_EQ(FolderLock::Take(data.Path(), first), FolderLock::Outcome::kTaken);
  chmod(data.Path().c_str(), S_IRWXU);
}

TEST(FolderLock, WhatStandsInItsPlaceIsNeverFollowedAndOnlyALinkIsChanged) {
  using Outcome = FolderLock::Outcome;
  using Fault = support::FaultyDisk::Fault;
  const support::TempFolder elsewhere;
  elsewhere.Write("theirs", "a file of someone else's");
  const std::filesystem::path theirs = elsewhere / "theirs";
  chmod(theirs.c_str(), S_IRUSR | S_IWUSR);
  // Its owner holds it, so a claim that followed a link to it would find the folder held, not blocked.
  const Descriptor theirsHeld(open(theirs.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(theirsHeld && flock(theirsHeld.Get(), LOCK_EX | LOCK_NB) == 0);
  const auto linkToTheirs = [&](const auto& lock) { std::filesystem::create_symlink(theirs, lock); };
  const auto pipe = [](const auto& lock) { mkfifo(lock.c_str(), S_IRUSR | S_IWUSR); };
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& lock)> place;
    /// Placed once the claim has looked at the place, just before it opens what is there.
    bool late;
    Fault fault;
    Outcome outcome;
    const char* reason;
  };
  const Case cases[] = {
      {"a link to a file elsewhere, made after the first look", linkToTheirs, true, Fault::kNone, Outcome::kBlocked,
       "is a link"},
      {"a folder", [](const auto& lock) { std::filesystem::create_directory(lock); }, false, Fault::kNone,
       Outcome::kBlocked, "is a folder"},
      {"a pipe", pipe, false, Fault::kNone, Outcome::kBlocked, "is not a plain file"},
      {"a pipe, made after the first look", pipe, true, Fault::kNone, Outcome::kBlocked, "is not a plain file"},
      {"nothing, in a folder that cannot be written", [](const auto&) {}, false, Fault::kOpenForWriting,
       Outcome::kUnavailable, "cannot be made: Permission denied"},
      {"a file that cannot be opened for now", [](const auto& lock) { support::WriteFile(lock, ""); }, false,
       Fault::kTooManyFiles, Outcome::kUnavailable, "cannot be opened: Too many open files"},
      {"a file on a file system without locks", [](const auto&) {}, false, Fault::kLock, Outcome::kUnsupported,
       "cannot be locked: No locks available"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const support::TempFolder data;
    const std::filesystem::path place = data / FolderLock::kFileName;
    support::FaultyDisk disk;
    disk.Fail(test.fault, FolderLock::kFileName);
    bool placed = false;
    const auto putInPlace = [&] {
      if (!std::exchange(placed, true)) test.place(place);
    };
    if (!test.late) putInPlace();
    disk.onOpen = [&](const std::string&, FileMode) { putInPlace(); };
    std::unique_ptr<FolderLock> lock;
    std::string reason;
    EXPECT_EQ(FolderLock::Take(data.Path(), lock, &reason), test.outcome);
    EXPECT_FALSE(lock);
    EXPECT_EQ(reason, test.reason);
    EXPECT_TRUE(placed);
  }
  EXPECT_EQ(support::ReadFile(theirs), "a file of someone else's");
  struct stat status {};
  ASSERT_EQ(stat(theirs.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  std::unique_ptr<FolderLock> lock;
  std::string reason;
  EXPECT_EQ(FolderLock::Take(elsewhere / "missing", lock, &reason), Outcome::kUnavailable);
  EXPECT_EQ(reason, "cannot be made: No such file or directory");

  // A link that is there at the first look gives way to the lock's own file, and what it leads to is left alone.
  for (const std::string& target : {theirs.string(), std::string("nowhere")}) {
    SCOPED_TRACE(target);
    const support::TempFolder data;
    const std::filesystem::path place = data / FolderLock::kFileName;
    std::filesystem::create_symlink(target, place);
    EXPECT_EQ(FolderLock::Take(data.Path(), lock, &reason), Outcome::kTaken);
    EXPECT_EQ(reason, "was a link to " + target + ", which is left as it is; a plain file takes its place");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(place)));
    EXPECT_TRUE(lock && lock->IsAt(data.Path().string()));
    lock.reset();
  }
  EXPECT_EQ(support::ReadFile(theirs), "a file of someone else's");
}

TEST(FolderLock, KnowsWhenItsFileIsNoLongerTheFoldersOwn) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> happen;
    bool stillThere;
  };
  const Case cases[] = {
      {"nothing happens", [](const fs::path&) {}, true},
      {"the folder is moved away", [](const fs::path& folder) { fs::rename(folder, folder.string() + ".moved"); },
       false},
      {"the folder is deleted", [](const fs::path& folder) { fs::remove_all(folder); }, false},
      {"the file is replaced",
       [](const fs::path& folder) {
         support::WriteFile(folder / "new", "");
         fs::rename(folder / "new", folder / FolderLock::kFileName);
       },
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const support::TempFolder parent;
    const fs::path folder = parent / "data";
    fs::create_directory(folder);
    std::unique_ptr<FolderLock> lock;
    ASSERT_EQ(FolderLock::Take(folder, lock), FolderLock::Outcome::kTaken);
    test.happen(folder);
    EXPECT_EQ(lock->IsAt(folder), test.stillThere);
  }
}

/// Another user's file that only they may read, as the system itself refuses it: as root, the claim is made by a
/// process that has become another user.
TEST(FolderLock, AnotherUsersFileThatOnlyTheyMayReadCountsAsHeld) {
  const support::TempFolder data;
  data.Write(FolderLock::kFileName, "");
  const std::filesystem::path lock = data / FolderLock::kFileName;
  const auto refused = [&data] {
    std::unique_ptr<FolderLock> mine;
    std::string reason;
    return FolderLock::Take(data.Path(), mine, &reason) == FolderLock::Outcome::kBlocked &&
           reason == "cannot be opened: Permission denied";
  };
  if (geteuid() != 0) {
    chmod(lock.c_str(), 0);
    EXPECT_TRUE(refused());
    return;
  }
  chmod(data.Path().c_str(), S_IRWXU | S_IRWXG | S_IRWXO);
  chmod(lock.c_str(), S_IRUSR | S_IWUSR);
  constexpr uid_t kNobody = 65534;
  const pid_t child = fork();
  if (child == 0) _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 && refused() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

/// As root, the files are read by a process that has become another user, as the system refuses it their files.
TEST(Disk, SaysWhyAFileThatIsThereCannotBeReadAndWhoseItIs) {
  using Cause = ReadRefusal::Cause;
  const support::TempFolder data;
  data.Write("mine", "");
  data.Write("closed", "");
  const std::string mine = (data / "mine").string();
  const std::string closed = (data / "closed").string();
  chmod(data.Path().c_str(), S_IRWXU | S_IRWXG | S_IRWXO);
  chmod(mine.c_str(), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
  chmod(closed.c_str(), S_IRUSR | S_IWUSR);
  EXPECT_EQ(WhyUnreadable(mine).cause, Cause::kNone);
  if (geteuid() != 0) GTEST_SKIP() << "only root can make files of another user";

  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(chown(mine.c_str(), kNobody, kNobody), 0);
  chmod(mine.c_str(), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const ReadRefusal others = WhyUnreadable(closed);
    const ReadRefusal own = WhyUnreadable(mine);
    const Entry entry = LookAt(closed);
    _exit(others.cause == Cause::kAnotherUser && others.owner == "root" && others.error == "Permission denied" &&
                  own.cause == Cause::kPermissions && entry.kind == Entry::Kind::kFile && entry.owner == "root" &&
                  entry.isAnotherUsers && !LookAt(mine).isAnotherUsers
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FolderLock, ItsFileCanBeOpenedByOtherUsersOfTheFolder) {
  const support::TempFolder data;
  const mode_t mask = umask(022);
  std::unique_ptr<FolderLock> lock;
  ASSERT_EQ(FolderLock::Take(data.Path(), lock), FolderLock::Outcome::kTaken);
  umask(mask);
  struct stat status {};
  ASSERT_EQ(stat((data / FolderLock::kFileName).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(Process, AProcessCountsAsACopyOfTheProgramByItsFileNameAlone) {
  EXPECT_TRUE(IsProcessRunningProgram(GetProcessId(), ProgramPath()));
  EXPECT_TRUE(IsProcessRunningProgram(GetProcessId(), "/elsewhere/" + ProgramPath().substr(ProgramPath().rfind('/'))));

  pid_t other = 0;
  const char* arguments[] = {"sleep", "30", nullptr};
  ASSERT_EQ(posix_spawnp(&other, "sleep", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
  EXPECT_FALSE(IsProcessRunningProgram(other, ProgramPath()));
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
  EXPECT_FALSE(IsProcessRunningProgram(other, "/bin/sleep"));
}

TEST(SharedLibrary, LoadsExactlyTheNamedFile) {
  const auto library = SharedLibrary::Load(support::BuildPath("tests/host/system/sample.module"));
  ASSERT_TRUE(library);
  EXPECT_EQ(library->Find<int(int)>("Twice")(21), 42);
  EXPECT_FALSE(library->Find<void()>("Missing"));

  for (const char* name : {"", "libm.so.6"}) {
    std::string error;
    EXPECT_FALSE(SharedLibrary::Load(name, &error));
    EXPECT_NE(error, "");
  }
}

TEST(SharedLibrary, AnInstalledOneIsFoundByItsNameAndKeptForGood) {
  double (*root)(double) = nullptr;
  std::string error;
  ASSERT_TRUE(SharedLibrary::OpenInstalled(
      "libm.so.6", [&](const SharedLibrary& library) { return library.Bind(root, "sqrt"); }, error));
  EXPECT_EQ(root(81), 9);

  const std::pair<const char*, const char*> failures[] = {{"libnothing-here.so.1", "sqrt"},
                                                          {"libm.so.6", "no_such_function"}};
  for (const auto& [name, function] : failures) {
    SCOPED_TRACE(name);
    error.clear();
    EXPECT_FALSE(SharedLibrary::OpenInstalled(
        name, [&](const SharedLibrary& library) { return library.Bind(root, function); }, error));
    EXPECT_NE(error, "");
  }
}

TEST(Thread, APriorityAppliesToTheCallingThreadAlone) {
  const auto niceness = [] { return getpriority(PRIO_PROCESS, gettid()); };
  const int before = niceness();
  std::thread([&] {
    SetThreadPriority(ThreadPriority::kIdle);
    EXPECT_EQ(niceness(), 19);
  }).join();
  EXPECT_EQ(niceness(), before);
}

TEST(Machine, GuidsDiffer) { EXPECT_NE(NewGuid(), NewGuid()); }

TEST(Machine, TellsItsSystemProcessorsAndMemory) {
  const MachineDescription machine = DescribeMachine();
  EXPECT_THAT(machine.operatingSystem, testing::HasSubstr("Linux "));
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  EXPECT_THAT(machine.processor, testing::HasSubstr(std::to_string(processors) + (processors == 1 ? " CPU" : " CPUs")));
  EXPECT_THAT(machine.memory, testing::MatchesRegex("[1-9][0-9]*MB RAM"));
}

}  // namespace
}  // namespace host
