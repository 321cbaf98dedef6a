#include <csignal>
#include <optional>
#include <sstream>
#include <thread>

#include "play/savedprogress.h"
#include "support/gamefixture.h"
#include "support/program.h"
#include "support/tempfolder.h"

// A script that never returns holds neither the game nor its end.

namespace {

namespace fs = std::filesystem;

/// The real program runs its load test, which saves on entering and on leaving each scene, with an effect in every
/// scene whose update never returns.
class HangingScript : public support::GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Launch());
    fs::copy(support::SourcePath("assets"), folder_ / "assets", fs::copy_options::recursive);
    folder_.Write("assets/debugSettings.txt", "autoTest = mtCTestLoadLevels,\ndebugParticleTest=particles/hang.lua,");
    folder_.Write("assets/particles/hang.lua",
                  "SetNumParticles(4)\nfunction Update()\n  _ALERT('the effect hangs now')\n  while true do end\nend");
  }

  std::string GameLog() const { return support::ReadFile(saves_ / "logfile.txt"); }

  /// Reads the program's saves as the start-up and the main menu do.
  Progress ReadTheirSaves() {
    for (const fs::directory_entry& file : fs::directory_iterator(saves_)) {
      if (file.path().extension() == ".dat")
        fs::copy_file(file, UserFolder() / file.path().filename(), fs::copy_options::overwrite_existing);
    }
    return ReadSavedProgress();
  }

  /// Starts the program, which is ended by SIGKILL if it still runs after two minutes: a game that ignored a signal
  /// would be ended so, and its exit would not be 0.
  support::Program& Start() {
    // The test's own window system keeps SDL from handling signals; the program must handle them as it does for a
    // player.
    unsetenv("SDL_NO_SIGNAL_HANDLERS");
    program_.emplace(support::BuildPath("trailwarden"), folder_.Path());
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    deadline_ = std::jthread([this](const std::stop_token& stop) {
      for (int tenths = 0; tenths < 1200 && !stop.stop_requested(); ++tenths) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      if (!stop.stop_requested()) kill(program_->Id(), SIGKILL);
    });
    return *program_;
  }

  void WaitForTheLogToSay(const std::string& text) const {
    for (int polls = 0; polls < 3000 && GameLog().find(text) == std::string::npos; ++polls) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_THAT(GameLog(), testing::HasSubstr(text));
  }

  /// What was saved before the end is there after it.
  void ExpectKept(const Progress& before) {
    EXPECT_TRUE(before.contains("AutoTest")) << GameLog();
    const Progress after = ReadTheirSaves();
    for (const auto& [name, scenes] : before) {
      EXPECT_THAT(after, testing::Contains(testing::Pair(name, testing::StartsWith(scenes))));
    }
  }

  void TearDown() override { deadline_ = {}; }

  support::TempFolder folder_;
  const fs::path saves_ = folder_ / "brightKite/Trail Warden 2";
  std::optional<support::Program> program_;
  std::jthread deadline_;
};

TEST_F(HangingScript, SigtermEndsTheGameWhileItRunsAndKeepsWhatWasSaved) {
  support::Program& program = Start();
  WaitForTheLogToSay("the effect hangs now");
  const Progress before = ReadTheirSaves();
  program.Close();
  EXPECT_EQ(program.Wait(), 0);

  const std::string log = GameLog();
  EXPECT_THAT(log, testing::HasSubstr("ERROR: particles/hang.lua:4 "));
  EXPECT_THAT(log, testing::HasSubstr("The game ends with exit code 0."));
  ExpectKept(before);
  // Also what the movies and the drivers report on the way.
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_THAT(line, testing::MatchesRegex("[A-Z].. [A-Z].. [0-9]{2} [0-9:]{8} [0-9]{4}: .*\r"));
  }
}

// A search that backtracks for ever runs in one call of a built-in function, where no instruction of the script comes
// round; a finaliser runs where the script looks at no watch, as its effect closes. Either is named, and a signal
// still ends the game.
TEST_F(HangingScript, ASignalEndsTheGameWhileItIsInOneLongBuiltInCall) {
  struct Case {
    const char* source;
    const char* named;
    int signal;
  };
  const Case cases[] = {
      {"SetNumParticles(4)\nstring.find(string.rep('a', 3000), '(.-)(.-)(.-)(.-)b')", "ERROR: particles/hang.lua",
       SIGHUP},
      {"SetNumParticles(4)\nlocal p = newproxy(true)\ngetmetatable(p).__gc = function() while true do end end",
       "ERROR: A finaliser (__gc) that runs as the script of particles/hang.lua closes", SIGTERM},
  };
  for (const Case& hang : cases) {
    SCOPED_TRACE(hang.source);
    fs::remove_all(saves_);
    folder_.Write("assets/particles/hang.lua", hang.source);
    support::Program& program = Start();
    WaitForTheLogToSay(std::string(hang.named) +
                       " has held the game for 4 seconds, in a built-in function or the engine");
    const Progress before = ReadTheirSaves();
    kill(program.Id(), hang.signal);
    EXPECT_EQ(program.Wait(), 0);
    deadline_ = {};

    const std::string log = GameLog();
    EXPECT_THAT(log, testing::HasSubstr(std::string(hang.named) + " was running when the game was asked to end"));
    EXPECT_THAT(log, testing::HasSubstr("The game ends with exit code 0."));
    ExpectKept(before);
  }
}

}  // namespace
