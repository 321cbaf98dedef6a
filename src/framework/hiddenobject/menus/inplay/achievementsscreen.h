#pragma once

#include "framework/hiddenobject/menus/menu.h"

class mtCPanel;

/// Shows the achievements as badges, the locked ones as silhouettes, and explains the badge under the pointer in a
/// bubble. The badges are the panels named by a prefix and a running number; the achievement table says what each
/// stands for. A title derives from it for other collections.
class mtCAchievementsScreen : public MenuClass<mtCAchievementsScreen> {
 public:
  static constexpr const char* kTypeName = "mtCAchievementsScreen";

  ~mtCAchievementsScreen() override;

  /// Builds and colours the page whose panels begin with `prefix`. Whoever opens the screen calls it.
  void ShowPage(const TString& prefix);

  void BindControls() override;
  bool OnPointerMove(const mtPoint& point) override;

 protected:
  /// For a page whose panels are not in the layout.
  virtual void BuildPage() {}
  virtual void ColourPage();

  TString GetBadgeName(int number) const;
  /// Null past the end of the page.
  mtCPanel* FindBadge(int number);
  /// As drawn, or a faint black silhouette.
  static void ColourBadge(mtCPanel& badge, bool unlocked);

  /// The number of the page's first badge.
  int first_ = 0;

 private:
  mtCWindow* FindBubble() const;
  bool TryRollOver(mtCPanel& badge, const mtPoint& point, mtCWindow& bubble);

  TString prefix_;
  /// Off unless this class's BindControls has run.
  bool showsBubbles_ = false;
  mtCWindowRef<mtCPanel> rollOverBadge_;
};
