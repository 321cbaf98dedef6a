// A whole program over the runner, on a real X server.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "support/tempfolder.h"
#include "support/xdisplay.h"

namespace {

/// The sample game, run in `folder` with its data there too.
class Game {
 public:
  explicit Game(const std::filesystem::path& folder) {
    const std::string command = "cd '" + folder.string() +
                                "' && echo $$ && XDG_DATA_HOME=$PWD XDG_RUNTIME_DIR=$PWD exec '" +
                                support::BuildPath("bin/sample/sample_game").string() + "'";
    output_ = popen(command.c_str(), "r");
    process_ = std::stoi(NextLine());
  }

  ~Game() {
    if (!output_) return;
    kill(process_, SIGKILL);
    Wait();
  }

  /// Empty once the program has ended.
  std::string NextLine() {
    std::string line;
    for (int letter; (letter = std::fgetc(output_)) != EOF && letter != '\n';) line += static_cast<char>(letter);
    return line;
  }

  void Close() const { kill(process_, SIGTERM); }
  /// The wait status, which is 0 after an exit with code 0.
  int Wait() { return pclose(std::exchange(output_, nullptr)); }

 private:
  std::FILE* output_;
  pid_t process_;
};

TEST(Program, OpensItsWindowSwitchesModesAndEndsInOrder) {
  ASSERT_TRUE(support::StartDisplay());
  const support::TempFolder folder;
  std::filesystem::create_directory_symlink(support::SourcePath("assets"), folder / "assets");
  Game game(folder.Path());
  ASSERT_EQ(game.NextLine(), "window 800x600");

  Game second(folder.Path());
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

}  // namespace
