#include <sstream>

#include "play/park.h"
#include "support/program.h"
#include "support/tempfolder.h"
#include "support/xdisplay.h"

// The real program on a real X server, driven by its own automated tests in real time.

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class AutomatedRun : public testing::Test {
 protected:
  /// A test that stalls runs into the time limit of its case.
  void Run(const std::string& test) {
    ASSERT_TRUE(support::StartDisplay());
    fs::copy(support::SourcePath("assets"), folder_ / "assets", fs::copy_options::recursive);
    folder_.Write("assets/debugSettings.txt", "autoTest = " + test + ",");
    EXPECT_EQ(support::Program(support::BuildPath("trailwarden"), folder_.Path()).Wait(), 0);
    EXPECT_THAT(UserFile("logfile.txt"), IsCleanLog());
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
  support::TempFolder folder_;
};

TEST_F(AutomatedRun, ExitsFromTheMainMenu) {
  Run("mtCTestExitGracefully");
  EXPECT_EQ(UserFile("autotestlog.txt"), "");
  EXPECT_THAT(UserFile("user00.dat"), testing::HasSubstr("pName=AutoTest"));
}

TEST_F(AutomatedRun, LoadsEveryScene) {
  Run("mtCTestLoadLevels");
  Names scenes = kTrip;
  scenes.insert(scenes.begin() + 1, "map");
  scenes.push_back("end");
  EXPECT_EQ(Logged("auto loading : "), scenes);
  EXPECT_EQ(Logged("completed level : "), scenes);
  EXPECT_THAT(Logged("Finished mtCTestLoadLevels"), testing::SizeIs(1));
}

TEST_F(AutomatedRun, PlaysToTheEnd) {
  Run("mtCTestPlayLevels");
  Names scenes;
  for (const std::string& scene : kTrip) scenes.insert(scenes.end(), {scene, scene == kTrip.back() ? "end" : "map"});
  EXPECT_EQ(Logged("completed level : "), scenes);
  EXPECT_THAT(Logged("Finished mtCTestPlayLevels"), testing::SizeIs(1));
}

}  // namespace
