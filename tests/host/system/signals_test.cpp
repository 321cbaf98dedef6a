#include "host/system/signals.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <functional>

#include "support/tempfolder.h"

namespace host {
namespace {

/// Of the signal itself; under the address sanitizer, which takes the crash over once it is noted, with exit code 1.
std::function<bool(int)> DiesOf(int signal) {
  return [signal](int status) {
#if defined(__SANITIZE_ADDRESS__)
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1) return true;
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
  for (const auto& [signal, crash] : cases) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          NoteCrashesIn(log);
          crash();
        },
        DiesOf(signal), "^The game crashed on " + SignalName(signal) + "\\.\n");
    expected += "ERROR: The game crashed on " + SignalName(signal) + ".\r\n";
    EXPECT_EQ(folder.Read("logfile.txt"), expected);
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
