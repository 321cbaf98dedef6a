#pragma once

#include <deque>

#include "framework/hiddenobject/menus/inplay/achievementsscreen.h"

/// The album of all the park's creatures, 24 to a page. Those that the player has found come first; the rest are
/// nameless silhouettes.
class CWildlifeScreen final : public MenuClass<CWildlifeScreen, mtCAchievementsScreen> {
 public:
  static constexpr const char* kTypeName = "CWildlifeScreen";
  /// Of the keys in the wildlife map, and of the panels' names.
  static constexpr const char* kPrefix = "wildlife";

  void BindControls() override;

 protected:
  void BuildPage() override;
  void ColourPage() override;

 private:
  void ListCreatures();
  bool HasCreature(int number) const;
  void AddCreaturePanel(int number);
  void TurnPage(int first);

  std::deque<TString> creatures_;
  bool isLastPage_ = false;
};
