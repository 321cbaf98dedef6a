#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>

#include "support/program.h"
#include "support/tempfolder.h"
#include "support/xdisplay.h"

// A machine whose driver offers less than OpenGL 3.3 is told so, and the box that tells it holds nobody.

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The driver of the X server offers OpenGL 2.1 and nothing newer to the programs that this object's owner starts.
class OldDriver {
 public:
  OldDriver() {
    setenv("MESA_GL_VERSION_OVERRIDE", "2.1", 1);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "120", 1);
  }
  ~OldDriver() {
    unsetenv("MESA_GL_VERSION_OVERRIDE");
    unsetenv("MESA_GLSL_VERSION_OVERRIDE");
  }
};

TEST(NoOpenGl33, TheBoxSaysWhatIsLackingAndEndsOnASignalOrItsButton) {
  ASSERT_TRUE(support::StartDisplay());
  const struct {
    const char* what;
    std::function<void(const support::Program&)> end;
    bool (*ended)(int status);
  } cases[] = {
      {"SIGTERM", [](const support::Program& game) { game.Close(); },
       [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM; }},
      {"its button",
       [](const support::Program&) {
         // The box has no name that xdotool can read; it is the one visible window besides the root.
         const uint32_t background = support::ScreenPixel(640, 400);
         for (int tries = 0; tries < 500 && support::ScreenPixel(640, 400) == background; ++tries) {
           std::this_thread::sleep_for(std::chrono::milliseconds(20));
         }
         support::ActAsUser("search --onlyvisible --class '.*' key --window %@ Return");
       },
       [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 3; }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const support::TempFolder install;
    const support::TempFolder data;
    fs::create_directory_symlink(support::SourcePath("assets"), install / "assets");
    const OldDriver driver;
    support::Program game(support::BuildPath("trailwarden"), install.Path(), data.Path());
    // A game that went on waiting would be ended here, and would not have ended as asked.
    const std::jthread deadline([&game](const std::stop_token& stop) {
      for (int tenths = 0; tenths < 600 && !stop.stop_requested(); ++tenths) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      if (!stop.stop_requested()) kill(game.Id(), SIGKILL);
    });

    std::string shown;
    for (std::string line; shown.empty() && !(line = game.NextLine()).empty();) {
      if (line.starts_with("Meadowlark Tales: Trail Warden: ")) shown = line;
    }
    EXPECT_THAT(shown,
                HasSubstr("This game needs OpenGL 3.3, which the graphics driver of this machine does not offer ("));
    each.end(game);
    EXPECT_TRUE(each.ended(game.Wait()));

    const std::string log = support::ReadFile(data / "brightKite/Trail Warden 2/logfile.txt");
    EXPECT_THAT(log, HasSubstr("ERROR: This game needs OpenGL 3.3, which the graphics driver of this machine does not "
                               "offer ("));
    EXPECT_THAT(log, HasSubstr("(exit code 3)"));
    EXPECT_THAT(log, testing::Not(HasSubstr("Direct3D")));
  }
}

}  // namespace
