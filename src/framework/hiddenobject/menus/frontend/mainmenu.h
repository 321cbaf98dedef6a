#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Greets the current player and leads to the game and to the other front-end screens, which open as its children.
/// Its buttons stay hidden until there is a player, and any damage to the saved files has been reported.
class mtCHOGMainMenu final : public MenuClass<mtCHOGMainMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGMainMenu";
  static constexpr const char* kWindowName = "MainMenuWindow";

  /// Null unless it is open.
  static mtCHOGMainMenu* Find();

  /// Shows the greeting and the buttons for the current player: Continue when they have a game, else New Game.
  void Refresh();

  /// A second call starts the menu afresh.
  void BindControls() override;
  void Update(int elapsedMs) override;

 private:
  void ShowButtons(bool shown, bool hasProgress);

  bool profileCheckPending_ = true;
};

/// Opens the main menu unless it, or a level, is open.
void LoadMainMenuIfIdle();
