#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>

#include "framework/core/gui/windowref.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/minigames/boomerangcomponent.h"
#include "play/park.h"
#include "play/player.h"

// The game's own content holds none of the mistakes that the readers of content name.

namespace {

namespace fs = std::filesystem;

using ShippedContent = Player;

/// The layouts of whole screens: the files of gui/ that build elements, which have a "}", and that no other includes.
/// The key/value tables there have no "}".
std::vector<std::string> ListScreenLayouts() {
  const fs::path assets = support::SourcePath("assets");
  const std::regex closing(R"((^|\s)\}(\s|$))");
  const std::regex include(R"re(include\s*"([^"]*)")re");
  std::set<std::string> elementFiles;
  std::set<std::string> included;
  for (const auto& entry : fs::recursive_directory_iterator(assets / "gui")) {
    const std::string name = entry.path().lexically_relative(assets).generic_string();
    if (!name.ends_with(".txt")) continue;
    const std::string text = support::ReadFile(entry.path());
    if (std::regex_search(text, closing)) elementFiles.insert(name);
    for (std::sregex_iterator found(text.begin(), text.end(), include), end; found != end; ++found) {
      included.insert((*found)[1]);
    }
  }
  std::vector<std::string> layouts;
  std::ranges::set_difference(elementFiles, included, std::back_inserter(layouts));
  return layouts;
}

/// What the scene check makes of the running scene: every object to find is on the list, every piece can be solved,
/// and the next stop is the one that the file names.
void ExpectEverythingCanBeHad(const std::string& scene) {
  mtCEntityManager& manager = *mtCEntityManager::Current();
  manager.ForEachEntity([&](mtCHOGEntity& entity) {
    const bool toFind = entity.GetComponent<mtCCollectionListComponent>() && !entity.GetComponent<mtCBonusComponent>();
    const bool inPlay = !entity.Name().HasFlag(mtCNameComponent::kConcealed) && IsEntityInAct(entity, manager.GetAct());
    if (toFind && inPlay) {
      EXPECT_TRUE(manager.GetGUI().GetFindList().Contains(entity)) << GetEntityName(entity);
    }
    if (const auto* piece = entity.FindComponent<mtIBoomerangComponent>()) {
      EXPECT_TRUE(piece->CanBeSolved()) << GetEntityName(entity);
    }
  });
  const TString next = manager.GetNextLevelForAct();
  if (next.HasText()) {
    EXPECT_EQ(mtCHOGMap::CheckNextLevel(next, {}, "ACT1NextLev", TString(scene)), next);
  }
}

TEST_F(ShippedContent, EveryScreenAndSceneIsReadWithoutAMistake) {
  ASSERT_TRUE(LaunchAsPlayer());
  const std::vector<std::string> layouts = ListScreenLayouts();
  for (const char* screen :
       {"gui/reward/reward.txt", "gui/achievementEffect/achievementEffect.txt", "gui/hud/hud.txt"}) {
    EXPECT_NE(std::ranges::find(layouts, screen), layouts.end()) << screen;
  }
  for (const std::string& layout : layouts) {
    SCOPED_TRACE(layout);
    const mtCWindowRef window(LoadLayout(layout.c_str(), true, GetRootWindow()));
    RunFrame();
    gWindowManager->CloseWindow(window.Get());
    RunFrame();
  }
  std::vector<std::string> scenes = kTrip;
  scenes.insert(scenes.end(), {"map", "end"});
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(GoToScene(scene.c_str()));
    ExpectEverythingCanBeHad(scene);
  }
  EXPECT_THAT(Log(), IsCleanLog());
}

}  // namespace
