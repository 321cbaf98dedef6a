#include <sstream>

#include "play/park.h"
#include "support/program.h"
#include "support/tempfolder.h"
#include "support/xdisplay.h"

// The real program on a real X server, driven by its own automated tests in real time.

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testing::HasSubstr;

class AutomatedRun : public testing::Test {
 protected:
  /// Either the program in the tree on the loose assets, or the installed game, started by its "play" in a copy of
  /// its folder.
  explicit AutomatedRun(bool installed = false) : installed_(installed) {}

  /// A test that stalls runs into the time limit of its case.
  void Run(const std::string& test) {
    ASSERT_TRUE(support::StartDisplay());
    fs::path program = support::BuildPath("trailwarden");
    if (installed_) {
      fs::copy(support::BuildPath("installed"), folder_.Path(), fs::copy_options::recursive);
      program = folder_ / "play";
    } else {
      fs::copy(support::SourcePath("assets"), folder_ / "assets", fs::copy_options::recursive);
    }
    // Beside the packs, this wins over the one that they hold.
    folder_.Write("assets/debugSettings.txt", "autoTest = " + test + ",");
    EXPECT_EQ(support::Program(program, folder_.Path()).Wait(), 0);
    EXPECT_THAT(UserFile("logfile.txt"), IsCleanLog());
  }

  void LoadEveryScene() {
    Run("mtCTestLoadLevels");
    Names scenes = kTrip;
    scenes.insert(scenes.begin() + 1, "map");
    scenes.push_back("end");
    EXPECT_EQ(Logged("auto loading : "), scenes);
    EXPECT_EQ(Logged("completed level : "), scenes);
    EXPECT_THAT(Logged("Finished mtCTestLoadLevels"), testing::SizeIs(1));
  }

  std::string UserFile(const std::string& name) const { return folder_.Read("brightKite/Trail Warden 2/" + name); }

  /// What follows the prefix in each line of the test's log that has it.
  Names Logged(const std::string& prefix) const {
    Names rests;
    std::istringstream log(UserFile("autotestlog.txt"));
    for (std::string line; std::getline(log, line, '\r'); log.ignore()) {
      if (line.starts_with(prefix)) rests.push_back(line.substr(prefix.size()));
    }
    return rests;
  }

 private:
  const bool installed_;
  support::TempFolder folder_;
};

class InstalledAutomatedRun : public AutomatedRun {
 protected:
  InstalledAutomatedRun() : AutomatedRun(true) {}
};

TEST_F(AutomatedRun, ExitsFromTheMainMenu) {
  Run("mtCTestExitGracefully");
  EXPECT_EQ(UserFile("autotestlog.txt"), "");
  EXPECT_THAT(UserFile("user00.dat"), HasSubstr("pName=AutoTest"));
}

TEST_F(AutomatedRun, LoadsEveryScene) { LoadEveryScene(); }

TEST_F(InstalledAutomatedRun, LoadsEveryScene) {
  ASSERT_THAT(support::ReadFile(support::BuildPath("installed/assets/data.qmp")), HasSubstr("debugSettings.txt"));
  ASSERT_FALSE(fs::exists(support::BuildPath("installed/assets/scenes")));
  LoadEveryScene();
}

TEST_F(AutomatedRun, PlaysToTheEnd) {
  Run("mtCTestPlayLevels");
  Names scenes;
  for (const std::string& scene : kTrip) scenes.insert(scenes.end(), {scene, scene == kTrip.back() ? "end" : "map"});
  EXPECT_EQ(Logged("completed level : "), scenes);
  EXPECT_THAT(Logged("Finished mtCTestPlayLevels"), testing::SizeIs(1));
}

}  // namespace
