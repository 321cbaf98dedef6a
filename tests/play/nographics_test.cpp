#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "host/system/descriptor.h"
#include "support/program.h"
#include "support/tempfolder.h"
#include "support/xdisplay.h"

// A machine whose driver offers less than OpenGL 3.3 is told so, and the box that tells it holds nobody.

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using Variables = std::vector<std::pair<std::string, std::string>>;

/// Sets variables of the environment, which the programs that its owner starts see, for as long as it lives.
class Environment {
 public:
  explicit Environment(const Variables& variables) {
    for (const auto& [name, value] : variables) {
      const char* before = std::getenv(name.c_str());
      before_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : before_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

/// The driver of the X server offers OpenGL 2.1 and nothing newer.
const Variables kOldDriver = {{"MESA_GL_VERSION_OVERRIDE", "2.1"}, {"MESA_GLSL_VERSION_OVERRIDE", "120"}};
/// No driver can be loaded at all: the display refuses every context that is asked of it.
const Variables kNoDriver = {{"LIBGL_DRIVERS_PATH", "/nonexistent"}, {"MESA_LOADER_DRIVER_OVERRIDE", "nonexistent"}};

TEST(NoOpenGl33, TheBoxSaysWhatIsLackingAndEndsOnASignalOrItsButton) {
  // A driver that makes only older contexts is blamed for its version, and one that makes none for nothing else.
  static constexpr const char* kTooOld =
      "This game needs OpenGL 3.3, which the graphics driver of this machine does not offer: it offers OpenGL 2.1 ";
  static constexpr const char* kNoOpenGl =
      "This game needs OpenGL 3.3, and this machine gives no OpenGL at all: its graphics driver could not be loaded, "
      "or the display offers none (";
  ASSERT_TRUE(support::StartDisplay());
  const auto endedOnSigterm = [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM; };
  const struct {
    const char* what;
    const Variables& driver;
    std::function<void(const support::Program&)> end;
    bool (*ended)(int status);
    const char* said;
    bool withoutGlx = false;
  } cases[] = {
      {"SIGTERM", kOldDriver, [](const support::Program& game) { game.Close(); }, endedOnSigterm, kTooOld},
      {"its button", kOldDriver,
       [](const support::Program&) {
         // The box has no name that xdotool can read; it is the one visible window besides the root.
         const uint32_t background = support::ScreenPixel(640, 400);
         for (int tries = 0; tries < 500 && support::ScreenPixel(640, 400) == background; ++tries) {
           std::this_thread::sleep_for(std::chrono::milliseconds(20));
         }
         support::ActAsUser("search --onlyvisible --class '.*' key --window %@ Return");
       },
       [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 3; }, kTooOld},
      {"no driver, SIGTERM", kNoDriver, [](const support::Program& game) { game.Close(); }, endedOnSigterm, kNoOpenGl},
      {"no driver on either side, SIGTERM", kNoDriver, [](const support::Program& game) { game.Close(); },
       endedOnSigterm, kNoOpenGl, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const support::TempFolder install;
    const support::TempFolder data;
    fs::create_directory_symlink(support::SourcePath("assets"), install / "assets");
    const Environment driver(each.driver);
    // There, as where the server cannot load the driver either, the window that is to be drawn into is refused,
    // before any context.
    std::optional<support::OwnDisplay> display;
    if (each.withoutGlx) display.emplace(std::vector<std::string>{"-extension", "GLX"});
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
    EXPECT_THAT(shown, HasSubstr(each.said));
    each.end(game);
    EXPECT_TRUE(each.ended(game.Wait()));

    const std::string log = support::ReadFile(data / "brightKite/Trail Warden 2/logfile.txt");
    EXPECT_THAT(log, HasSubstr(std::string("ERROR: ") + each.said));
    EXPECT_THAT(log, HasSubstr("(exit code 3)"));
    EXPECT_THAT(log, testing::Not(HasSubstr("Direct3D")));
  }
}

TEST(NoDisplay, TheLogSaysSo) {
  const support::TempFolder install;
  const support::TempFolder data;
  fs::create_directory_symlink(support::SourcePath("assets"), install / "assets");
  // The tests' own driver draws off the screen; a player's needs a display, and not even one that an empty name
  // would lead to.
  const Environment onScreen(Variables{{"SDL_VIDEODRIVER", "x11,wayland"}});
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string> before = display ? std::optional<std::string>(display) : std::nullopt;
  unsetenv("DISPLAY");
  support::Program game(support::BuildPath("trailwarden"), install.Path(), data.Path());
  if (before) setenv("DISPLAY", before->c_str(), 1);
  EXPECT_EQ(game.Wait() >> 8, 1);
  const std::string log = support::ReadFile(data / "brightKite/Trail Warden 2/logfile.txt");
  EXPECT_THAT(log, HasSubstr("ERROR: This game needs a display, and none could be opened ("));
  EXPECT_THAT(log, testing::Not(HasSubstr("D3D")));
}

}  // namespace
