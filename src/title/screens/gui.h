#pragma once

#include <list>

#include "framework/hiddenobject/hud/hoggui.h"
#include "title/screens/scoretrail.h"

class mtCTextBox;

/// The title's HUD of a hidden-object scene. It adds buttons for the achievements and the wildlife album, and the score
/// box, without which no find is rewarded. A reward counts when its trail reaches the box, or sooner when the scene is
/// saved or closed while it is on its way.
class CGameSpecificGUI final : public MenuClass<CGameSpecificGUI, mtCHOGGUI> {
 public:
  static constexpr const char* kTypeName = "CGameSpecificGUI";
  static constexpr const char* kScoreBoxName = "score";

  CGameSpecificGUI();
  ~CGameSpecificGUI() override;

  void BindControls() override;
  void Update(int elapsedMs) override;
  /// Pays at once what the trails still carry. They fly on, and only show the score when they arrive.
  void PayRewardsInFlight();

 private:
  mtCTextBox* FindScoreBox();
  void LaunchScoreTrail(const mtCHOGEntity& entity);
  void ApplyReward(int amount);
  void Credit(int amount);
  void ShowTotalScore();

  std::list<CScoreTrail> trails_;  ///< Oldest first.
};
