#include "host/system/signals.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "host/system/clock.h"
#include "support/tempfolder.h"

namespace host {
namespace {

const std::regex kStamp("(^|\n)[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}: ");

/// The log with the time stamps taken off the lines that have one.
std::string WithoutStamps(const std::string& log) { return std::regex_replace(log, kStamp, "$1"); }

/// Of the signal itself; under a sanitizer, which takes the crash over once it is noted, with its own exit code: 1 for
/// the address sanitizer, 66 for the thread sanitizer.
std::function<bool(int)> DiesOf(int signal) {
  return [signal](int status) {
#if defined(__SANITIZE_ADDRESS__)
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1) return true;
#endif
#if defined(__SANITIZE_THREAD__)
    if (WIFEXITED(status) && WEXITSTATUS(status) == 66) return true;
#endif
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
  };
}

TEST(Signals, ACrashIsNamedOnStandardErrorAndAtTheEndOfTheLog) {
  const support::TempFolder folder;
  folder.Write("logfile.txt", "before\r\n");
  const std::string log = (folder / "logfile.txt").string();
  const struct {
    int signal;
    std::function<void()> crash;
  } cases[] = {{SIGSEGV, [] { std::raise(SIGSEGV); }}, {SIGABRT, [] { std::abort(); }}};
  std::string expected = "before\r\n";
  size_t writtenBefore = expected.size();
  for (const auto& [signal, crash] : cases) {
    SCOPED_TRACE(signal);
    const std::string stampBefore = FormatLocalTime("%a %b %d %H:%M:%S %Y: ");
    EXPECT_EXIT(
        {
          NoteCrashesIn(log);
          crash();
        },
        DiesOf(signal), "^The game crashed on " + SignalName(signal) + "\\.\n");
    const std::string stampAfter = FormatLocalTime("%a %b %d %H:%M:%S %Y: ");
    // The line has the log's own time stamp, though the handler may not ask for the local time.
    const std::string written = folder.Read("logfile.txt").substr(writtenBefore);
    EXPECT_THAT(written.substr(0, stampBefore.size()), testing::AnyOf(stampBefore, stampAfter));
    expected += "ERROR: The game crashed on " + SignalName(signal) + ".\r\n";
    EXPECT_EQ(WithoutStamps(folder.Read("logfile.txt")), expected);
    writtenBefore = folder.Read("logfile.txt").size();
  }
}

TEST(Signals, ACrashLineFollowsTheLogsLastLineEvenOnceItHasWrapped) {
  const support::TempFolder folder;
  const std::string stale = "stale lines from before the log went back to its middle, and more of them\r\n";
  folder.Write("logfile.txt", "latest\r\n" + stale);
  // As long as the line that comes, whatever its time.
  const std::string line = "Wed Dec 30 03:05:53 2026: ERROR: The game crashed on SIGSEGV.\r\n";
  EXPECT_EXIT(
      {
        NoteCrashesIn((folder / "logfile.txt").string());
        NoteLogEnd(8);
        std::raise(SIGSEGV);
      },
      DiesOf(SIGSEGV), "");
  const std::string log = folder.Read("logfile.txt");
  EXPECT_EQ(log.size(), ("latest\r\n" + stale).size());
  EXPECT_EQ(WithoutStamps(log), "latest\r\n" + WithoutStamps(line) + stale.substr(line.size()));
}

TEST(Signals, ACrashLineGoesOnlyIntoTheFileThatTheLogWrote) {
  namespace fs = std::filesystem;
  const support::TempFolder folder;
  const struct {
    const char* what;
    std::function<void(const fs::path&)> put;
  } replacements[] = {
      {"a link to another file of the folder", [](const fs::path& at) { fs::create_symlink("user00.dat", at); }},
      {"a pipe that nobody reads", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), S_IRUSR | S_IWUSR), 0); }},
  };
  for (const auto& [what, put] : replacements) {
    SCOPED_TRACE(what);
    folder.Write("logfile.txt", "before\r\n");
    folder.Write("user00.dat", "Ann's save");
    const fs::path log = folder / "logfile.txt";
    EXPECT_EXIT(
        {
          NoteCrashesIn(log.string());
          fs::remove(log);
          put(log);
          std::raise(SIGSEGV);
        },
        DiesOf(SIGSEGV), "crashed on SIGSEGV");
    EXPECT_EQ(folder.Read("user00.dat"), "Ann's save");
    fs::remove(log);
  }
}

TEST(Signals, AnEndThatBypassesTheGamesOwnIsLogged) {
  const support::TempFolder folder;
  const std::string log = (folder / "logfile.txt").string();
  const std::string disorderly = "The game ended without going through its own end";
  const struct {
    const char* what;
    std::function<void()> end;
    std::function<bool(int)> status;
    std::string line;
  } cases[] = {
      {"exit", [] { std::exit(3); }, testing::ExitedWithCode(3), disorderly + ", with exit code 3."},
      {"quick exit", [] { std::quick_exit(4); }, testing::ExitedWithCode(4), disorderly + "."},
      {"a signal that ends the process at once",
       [] {
         NoteTerminationSignals();
         std::raise(SIGPIPE);
       },
       testing::KilledBySignal(SIGPIPE), "The game ended on SIGPIPE."},
      {"exit after the game's own end",
       [] {
         NoteOrderlyEnd();
         std::exit(0);
       },
       testing::ExitedWithCode(0), ""},
  };
  for (const auto& [what, end, status, line] : cases) {
    SCOPED_TRACE(what);
    folder.Write("logfile.txt", "before\r\n");
    EXPECT_EXIT(
        {
          signal(SIGPIPE, SIG_DFL);
          NoteCrashesIn(log);
          NoteLogEnd(-1);
          end();
        },
        status, line.empty() ? "^$" : "^" + line + "\n");
    EXPECT_EQ(WithoutStamps(folder.Read("logfile.txt")),
              "before\r\n" + (line.empty() ? "" : "ERROR: " + line + "\r\n"));
  }
}

TEST(Signals, ATerminationIsNotedAndStillDoesWhatItDidBefore) {
  EXPECT_EXIT(
      {
        NoteTerminationSignals();
        std::raise(SIGTERM);
      },
      testing::KilledBySignal(SIGTERM), "");

  static int handled = 0;
  struct sigaction before {};
  before.sa_handler = [](int signal) { handled = signal; };
  sigaction(SIGINT, &before, nullptr);
  NoteTerminationSignals();
  NoteTerminationSignals();  // Noting twice passes each signal on once.
  std::raise(SIGINT);
  std::raise(SIGINT);
  EXPECT_EQ(handled, SIGINT);
  EXPECT_EQ(TakeTerminationSignal(), SIGINT);
  EXPECT_EQ(TakeTerminationSignal(), 0);
  EXPECT_EQ(SignalName(SIGHUP), "SIGHUP");
  EXPECT_EQ(SignalName(SIGUSR1), "signal " + std::to_string(SIGUSR1));
}

}  // namespace
}  // namespace host
