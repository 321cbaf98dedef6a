// A whole program over the runner, on a real X server.

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "host/system/process.h"
#include "host/system/signals.h"
#include "support/program.h"
#include "support/tempfolder.h"
#include "support/xdisplay.h"

namespace {

TEST(Program, OpensItsWindowSwitchesModesAndEndsInOrder) {
  ASSERT_TRUE(support::StartDisplay());
  const support::TempFolder folder;
  const auto program = support::BuildPath("bin/sample/sample_game");
  std::filesystem::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
  support::Program game(program, folder.Path());
  ASSERT_EQ(game.NextLine(), "window 800x600");

  support::Program second(program, folder.Path());
  EXPECT_EQ(second.NextLine(), "");
  EXPECT_EQ(second.Wait(), 0);

  // The title comes from the command line that the harness library has put in place.
  ASSERT_TRUE(support::ActAsUser("search --name Hooked windowfocus --sync mousemove --window %1 30 40 click 1"));
  EXPECT_EQ(game.NextLine(), "click 30 40");
  for (const char* mode : {"full screen 960x600", "window 800x600"}) {
    ASSERT_TRUE(support::ActAsUser("key alt+Return"));
    EXPECT_EQ(game.NextLine(), mode);
  }
  game.Close();
  EXPECT_EQ(game.NextLine(), "shutdown");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(Program, EndsInOrderWhenItsTerminalHangsUp) {
  ASSERT_TRUE(support::StartDisplay());
  const support::TempFolder folder;
  std::filesystem::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
  support::Program game(support::BuildPath("bin/sample/sample_game"), folder.Path());
  ASSERT_EQ(game.NextLine(), "window 800x600");
  kill(game.Id(), SIGHUP);
  EXPECT_EQ(game.NextLine(), "shutdown");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(Program, PlaysOnWhenTheReaderOfItsOutputHasGone) {
  ASSERT_TRUE(support::StartDisplay());
  const support::TempFolder folder;
  std::filesystem::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
  // Its standard error goes into the same pipe.
  support::Program game(support::BuildPath("bin/sample/sample_game"), folder.Path(), folder.Path());
  for (std::string line; (line = game.NextLine()) != "window 800x600";) ASSERT_FALSE(line.empty());
  game.StopReading();
  // Each of these says something there.
  ASSERT_TRUE(support::ActAsUser("search --name Hooked windowfocus --sync mousemove --window %1 30 40 click 1"));
  game.Close();
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_THAT(support::ReadFile(folder / "Quillmere/Fernhollow Application/logfile.txt"),
              testing::Not(testing::HasSubstr("SIGPIPE")));
}

TEST(Program, ALostDisplayEndsItWithItsCauseInTheLog) {
  ASSERT_TRUE(support::StartDisplay());
  const support::TempFolder folder;
  std::filesystem::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
  support::OwnDisplay display;
  const std::string name = std::getenv("DISPLAY");
  support::Program game(support::BuildPath("bin/sample/sample_game"), folder.Path(), folder.Path());
  for (std::string line; (line = game.NextLine()) != "window 800x600";) ASSERT_FALSE(line.empty());
  display.End();
  const std::string cause =
      "The connection to the display " + name + " was lost (the display closed it), so the game ends.";
  bool said = false;
  for (std::string line; !(line = game.NextLine()).empty();) said = said || line == cause;
  EXPECT_TRUE(said);
  EXPECT_EQ(game.Wait() >> 8, 1);
  EXPECT_THAT(support::ReadFile(folder / "Quillmere/Fernhollow Application/logfile.txt"),
              testing::HasSubstr("ERROR: " + cause));
}

TEST(Program, EndsInOrderOnASignalThatComesEarlyInItsStart) {
  ASSERT_TRUE(support::StartDisplay());
  const support::TempFolder folder;
  std::filesystem::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
  unsetenv("SDL_NO_SIGNAL_HANDLERS");
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    setenv("SAMPLE_EARLY_SIGNAL", std::to_string(signal).c_str(), 1);
    support::Program game(support::BuildPath("bin/sample/sample_game"), folder.Path());
    unsetenv("SAMPLE_EARLY_SIGNAL");
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_THAT(support::ReadFile(folder / "Quillmere/Fernhollow Application/logfile.txt"),
                testing::HasSubstr(host::SignalName(signal) + " asks the game to end."));
  }
}

/// Too few files for the game to run, whatever it would fail to open first: it says why, and ends at once.
TEST(Program, SaysSoWhenItMayNotOpenEnoughFiles) {
  const support::TempFolder folder;
  std::filesystem::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
  for (const char* limit : {"4", "5", "6", "20"}) {
    SCOPED_TRACE(limit);
    support::Program game(support::BuildPath("bin/sample/sample_game"), folder.Path(), folder / "data",
                          // A limit bounds the numbers of new descriptors, so those that the test's own runner
                          // leaves open to its children would take the few numbers that the limit leaves.
                          std::string("exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&- && ulimit -n ") + limit);
    std::string said;
    for (std::string line; !(line = game.NextLine()).empty();) said += line + "\n";
    // A sanitizer's runtime, which has no descriptors to spare either, may say more before.
    EXPECT_THAT(said, testing::EndsWith("The game cannot start: this process may have only " + std::string(limit) +
                                        " files open at once, and the game needs 64. Raise the limit (as with ulimit "
                                        "-n 64), then start the game again.\n"));
    EXPECT_EQ(game.Wait() >> 8, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "nothing is begun";
}

/// A limit below the need that the system lets the game raise is raised.
TEST(Program, RaisesALowLimitOfOpenFilesWhereItMay) {
  const pid_t child = fork();
  if (child == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = 8;
    setrlimit(RLIMIT_NOFILE, &limit);
    _exit(host::RaiseOpenFileLimit(64) == 64 && getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur == 64 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
