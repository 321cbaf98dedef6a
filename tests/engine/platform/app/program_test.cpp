// A whole program over the runner, on a real X server.

#include <gtest/gtest.h>

#include <csignal>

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

}  // namespace
