#pragma once

#include <memory>

#include "framework/entities/sceneeffect.h"
#include "framework/platform/paths/path.h"

class mtCEntityManager;
class mtCHOGEntity;
class mtCWindow;

/// Gives hints: a trail flies from the hint button to something that is left to do, and circles it. The button then
/// needs time to recharge.
class mtCHintLocater {
 public:
  static constexpr const char* kButtonName = "GUIHintButton";

  static mtCHintLocater& Instance();

  /// What the last hint of this scene pointed at; null when there has been none.
  mtCHOGEntity* GetTarget() const { return target_; }
  static bool IsCharged();

  /// False, at no cost, while recharging and when there is nothing to point at.
  bool Locate(mtCEntityManager& manager, const mtCWindow& button);
  /// Moves the trail, recharges, and dims the button, which may be null, until that is done.
  void Update(int elapsedMs, mtCWindow* button);
  void StopTrail();
  /// Lets go of all that belongs to the scene.
  void Clear();

 private:
  mtCHOGEntity* target_ = nullptr;
  mtCSceneEffect trail_;
  std::unique_ptr<mtIPath> path_;
};

/// What the hint button of every HUD does.
void fncHintAction();
