#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Shows the ten best scores. The table is kept in the data that all players share, with one entry at most for each
/// player; it starts from the app settings "highScore0", "highName0" and so on.
class mtCHOGHighScoresMenu final : public MenuClass<mtCHOGHighScoresMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGHighScoresMenu";
  static constexpr const char* kLayout = "gui/highScores/highScores.txt";

  /// Enters the current player's total score, or improves their entry. Among equal scores the older ranks higher.
  /// False when the player has no place in the table.
  static bool SubmitScore();

  void BindControls() override;
};
