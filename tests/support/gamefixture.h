#pragma once

#include <string>

#include "support/playfixture.h"

namespace support {

/// The whole game in this process: the title's own callbacks on the real engine, with the shipped assets and an empty
/// user folder. It fills a desktop of 1024 by 768, unless the test changes `Desktop()` before the launch.
///
///     ASSERT_TRUE(LaunchAsPlayer());
///     ASSERT_TRUE(GoToScene("meadow"));
///     ClickEntity("HDN-compass");
///     Wait(2000);
///
/// `WriteAsset` and `WriteScene` replace or add content. After `Stop` the user folder holds what the game has saved.
/// A helper that waits answers false when it has waited in vain, or the game has quit.
class GameFixture : public PlayFixture {
 public:
  static constexpr const char* kPlayerName = "Robin";

  GameFixture();

  /// Plays on the installed game's content in place of the tree's: its packs and the files left loose beside them
  /// (cmake/install.cmake). Call it before the launch.
  void UseInstalledContent();

  /// Starts the game as `main` does. It is then at the splash screens.
  bool Launch(const std::string& commandLine = {});
  /// Taps through the splash screens to the main menu.
  bool SkipSplash();
  /// Launches, and goes to the main menu with a current player. The first time, the player is made without the
  /// new-player screen, and has not started a game.
  bool LaunchAsPlayer();
  /// Quits, and comes back to the main menu.
  bool Restart();
  /// Fills in the open new-player screen and confirms it, which starts the first scene.
  void CreatePlayer(std::string_view name = kPlayerName);

  /// Asks for a scene, from the main menu or from another scene, and waits for it.
  bool GoToScene(const TString& name);
  /// Clicks through a movie and a conversation, if any are open. WaitForScene does not wait for them.
  bool SkipIntro();

  /// Until the named window is shown and the screen is clear.
  bool WaitForWindow(const TString& name);
};

/// For `TEST_F`: the helpers as the test's own.
class GameTest : public testing::Test, public GameFixture {};

}  // namespace support
