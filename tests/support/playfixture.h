#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/entities/entitymanager.h"
#include "support/corefixture.h"

namespace support {

/// A game with a plain HUD and plain dialogs, for playing scenes that a test writes.
///
///     WriteScene("camp", "gui=gui/hud.txt,", {"HDN-cup,100,50,0"});
///     ASSERT_TRUE(StartPlay());
///     Enter("camp");
///     ClickEntity("HDN-cup");
///
/// The HUDs are "gui/hud.txt", "gui/miniGame.txt" and "gui/map.txt". Their controls, and those of the dialogs, lie
/// below y = 280. There is no splash screen and no main menu.
class PlayFixture : public CoreFixture {
 public:
  static constexpr int kObjectSize = 40;
  static constexpr uint32_t kObjectColour = 0xFFFF0000;

  PlayFixture();

  /// `entries` are further lines of the scene file. Each object gets a square picture of `size` and, unless `strings`
  /// has one, its short name as its display name.
  void WriteScene(const std::string& name, const std::string& entries, const std::vector<std::string>& objects,
                  int size = kObjectSize);
  /// Starts the game, the framework's own unless another is given, with a player. Call it again after `Stop` to go on
  /// as that player.
  bool StartPlay(std::function<std::unique_ptr<mtCGame>()> createGame = {});

  /// Goes to the scene and waits until it has faded in.
  void Enter(const TString& scene);
  /// Lets time pass, in frames of `waitStepMs`.
  void Wait(int milliseconds);
  /// Lets time pass until `done` holds. False when it does not after a minute of the game's time.
  bool WaitUntil(const std::function<bool()>& done);
  /// Likewise, until that scene runs and the screen is clear.
  bool WaitForScene(const TString& scene);
  /// Empty in the menus.
  static TString SceneName();
  /// Fully faded in, and not showing the saving message.
  static bool IsScreenClear();

  /// Of the running scene.
  static mtCEntityManager& Manager() { return *mtCEntityManager::Current(); }
  /// The first entity of that full name, which must exist.
  static mtCHOGEntity& Entity(const TString& name);
  /// Whether the picture of that entity is visible.
  static bool IsEntityShown(const TString& name);
  /// A point at which the entity is the one that answers the pointer, as near to its centre as can be. There is none
  /// for an entity that is hidden or wholly covered by others.
  static std::optional<mtPoint> FindPointOn(const mtCHOGEntity& entity);
  /// Clicks that point. The test fails when there is none.
  void ClickEntity(const TString& name);
  /// The text of the named text box; empty when there is none.
  static TString TextOf(const TString& windowName);

  /// The string table that StartPlay writes.
  std::map<std::string, std::string> strings;
  /// Longer frames make a test quicker, as every frame is drawn.
  int waitStepMs = 50;
};

/// For `TEST_F`: the helpers as the test's own. The test calls `StartPlay`.
class PlayTest : public testing::Test, public PlayFixture {};

}  // namespace support
