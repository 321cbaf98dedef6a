// How the log of a whole program over the runner tells the way it ended, on a real X server.

#include <gmock/gmock.h>

#include <csignal>

#include "host/system/signals.h"
#include "support/program.h"
#include "support/tempfolder.h"
#include "support/xdisplay.h"

namespace {

namespace fs = std::filesystem;

std::string FindLog(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == "logfile.txt") return support::ReadFile(entry.path());
  }
  return {};
}

TEST(EndReason, TheLogNamesTheSignalThatEndedTheGame) {
  ASSERT_TRUE(support::StartDisplay());
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const support::TempFolder folder;
    fs::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
    support::Program game(support::BuildPath("bin/sample/sample_game"), folder.Path());
    ASSERT_EQ(game.NextLine(), "window 800x600");
    kill(game.Id(), signal);
    EXPECT_EQ(game.NextLine(), "shutdown");
    EXPECT_EQ(game.Wait(), 0);
    const std::string log = FindLog(folder.Path());
    EXPECT_THAT(log, testing::HasSubstr(host::SignalName(signal) + " asks the game to end.\r\n"));
    EXPECT_THAT(log, testing::EndsWith("The game ends with exit code 0.\r\n"));
  }
}

}  // namespace
