#include <csignal>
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

  support::TempFolder folder_;
  const fs::path saves_ = folder_ / "brightKite/Trail Warden 2";
};

TEST_F(HangingScript, SigtermEndsTheGameWhileItRunsAndKeepsWhatWasSaved) {
  // The test's own window system keeps SDL from handling signals; the program must handle them as it does for a player.
  unsetenv("SDL_NO_SIGNAL_HANDLERS");
  support::Program program(support::BuildPath("trailwarden"), folder_.Path());
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  // A game that ignored the signal would be ended here, and its exit would not be 0.
  const std::jthread deadline([&program](const std::stop_token& stop) {
    for (int tenths = 0; tenths < 1200 && !stop.stop_requested(); ++tenths) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!stop.stop_requested()) kill(program.Id(), SIGKILL);
  });

  for (int polls = 0; polls < 3000 && GameLog().find("the effect hangs now") == std::string::npos; ++polls) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_THAT(GameLog(), testing::HasSubstr("the effect hangs now"));
  const Progress before = ReadTheirSaves();
  program.Close();
  EXPECT_EQ(program.Wait(), 0);

  const std::string log = GameLog();
  EXPECT_THAT(log, testing::HasSubstr("ERROR: particles/hang.lua:4 "));
  EXPECT_THAT(log, testing::HasSubstr("The game ends with exit code 0."));
  EXPECT_TRUE(before.contains("AutoTest")) << log;
  const Progress after = ReadTheirSaves();
  for (const auto& [name, scenes] : before) {
    EXPECT_THAT(after, testing::Contains(testing::Pair(name, testing::StartsWith(scenes))));
  }
}

}  // namespace
