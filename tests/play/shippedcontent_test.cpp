#include <filesystem>

#include "framework/core/gui/windowref.h"
#include "play/park.h"
#include "play/player.h"

// The game's own content holds none of the mistakes that the readers of content name.

namespace {

namespace fs = std::filesystem;

using ShippedContent = Player;

/// The layouts of whole screens; the parts that they include begin with something else.
std::vector<std::string> ListScreenLayouts() {
  const fs::path assets = support::SourcePath("assets");
  std::vector<std::string> layouts;
  for (const auto& entry : fs::recursive_directory_iterator(assets / "gui")) {
    const std::string name = entry.path().lexically_relative(assets).generic_string();
    if (name.ends_with(".txt") && support::ReadFile(entry.path()).starts_with("include")) layouts.push_back(name);
  }
  return layouts;
}

TEST_F(ShippedContent, EveryScreenAndSceneIsReadWithoutAMistake) {
  ASSERT_TRUE(LaunchAsPlayer());
  for (const std::string& layout : ListScreenLayouts()) {
    SCOPED_TRACE(layout);
    const mtCWindowRef window(LoadLayout(layout.c_str(), true, GetRootWindow()));
    RunFrame();
    gWindowManager->CloseWindow(window.Get());
    RunFrame();
  }
  std::vector<std::string> scenes = kTrip;
  scenes.insert(scenes.end(), {"map", "end"});
  for (const std::string& scene : scenes) EXPECT_TRUE(GoToScene(scene.c_str())) << scene;
  EXPECT_THAT(Log(), IsCleanLog());
}

}  // namespace
