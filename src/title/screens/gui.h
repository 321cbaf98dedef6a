#pragma once

#include <list>

#include "framework/hiddenobject/hud/hoggui.h"
#include "title/screens/scoretrail.h"

class mtCTextBox;

/// The title's HUD of a hidden-object scene. It adds buttons for the achievements and the wildlife album, and the score
/// box, without which no find is rewarded. A reward counts when its trail reaches the box, and not at all when the
/// scene is closed before that.
class CGameSpecificGUI final : public MenuClass<CGameSpecificGUI, mtCHOGGUI> {
 public:
  static constexpr const char* kTypeName = "CGameSpecificGUI";
  static constexpr const char* kScoreBoxName = "score";

  CGameSpecificGUI();
  ~CGameSpecificGUI() override;

  void BindControls() override;
  void Update(int elapsedMs) override;

 private:
  mtCTextBox* FindScoreBox();
  void LaunchScoreTrail(const mtCHOGEntity& entity);
  void ApplyReward(int amount);
  void ShowTotalScore();

  std::list<CScoreTrail> trails_;  ///< Oldest first.
};
