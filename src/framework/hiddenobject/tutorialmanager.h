#pragma once

#include <vector>

#include "framework/core/gui/windowref.h"
#include "framework/entities/entitygroup.h"

class mtCEntityManager;
class mtCTutorialComponent;

/// Leads the player through a scene's tutorial steps, one dialogue at a time. Each step is shown once per player.
class mtCTutorialManager {
 public:
  enum class State { kIdle = 0, kWaiting = 1, kShowing = 3 };

  explicit mtCTutorialManager(mtCEntityManager& manager) : manager_(manager) {}
  mtCTutorialManager(const mtCTutorialManager&) = delete;
  mtCTutorialManager& operator=(const mtCTutorialManager&) = delete;
  ~mtCTutorialManager();

  /// The running scene's; null in the menus.
  static mtCTutorialManager* Current();

  /// Gathers the steps that the player has not seen, in the order of the scene file.
  void CollectTutorials(const EntityGroups& groups);
  /// Shows the next step once no dialog is in the way. A step whose target is nowhere by then is named with its line
  /// and left out, as nothing could finish it.
  void Update();

  bool IsActive() const { return state_ != State::kIdle; }
  bool IsShowingStep() const { return state_ == State::kShowing; }
  /// Whether the step that is shown is about this entity.
  bool IsCurrentTarget(const mtCHOGEntity& entity) const;
  /// False when the click is the tutorial's business: it is on the step's target, or the step masks the scene.
  bool AllowClick(const mtCHOGEntity& entity) const;

  /// The player has clicked the step's target.
  void PromptOnClick();
  /// Finishes a step that is about this button.
  void NotifyButtonClick(const TString& buttonName);
  /// No step is shown to this player again.
  void SkipTutorials();

 private:
  /// Whether an object of the scene, or an open window such as a button of the HUD, is the step's target.
  bool HasTarget(const mtCTutorialComponent& step) const;
  bool IsTargetCollected(const mtCTutorialComponent& step) const;
  void ShowStep();
  /// Why a step that masks the scene would hold the player for good, as its target cannot be clicked from where the
  /// player is; empty when it would not.
  TString WhyMaskHoldsThePlayer(const mtCTutorialComponent& step) const;
  void LeaveOutStep();
  /// Goes on to the next step without this one.
  void DropStep();
  void HideStep();
  void FinishStep();

  mtCEntityManager& manager_;
  std::vector<mtCTutorialComponent*> steps_;  ///< Those still to do; the first is the current one.
  State state_ = State::kIdle;
  mtCWindowRef<> dialogue_;
};
