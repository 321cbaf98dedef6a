#pragma once

#include <vector>

#include "framework/core/gui/windowref.h"
#include "framework/platform/types.h"

class mtCEntityManager;
class mtCMinigameSparkleComponent;

/// What happens between the last find and the next scene: the flights land, the pieces sparkle, and the reward screen,
/// the round score and the outro follow each other. Every step waits while a dialog is open.
class mtCLevelCompleteSequence {
 public:
  /// Saved with the scene.
  enum class State {
    kIdle = 0,
    kSkipDelay = 1,
    kFlights = 2,
    kSparkles = 11,
    kReward = 12,
    kRoundScore = 13,
    kOutro = 14,
    kLeave = 15,
  };

  explicit mtCLevelCompleteSequence(mtCEntityManager& manager) : manager_(manager) {}
  mtCLevelCompleteSequence(const mtCLevelCompleteSequence&) = delete;
  mtCLevelCompleteSequence& operator=(const mtCLevelCompleteSequence&) = delete;
  ~mtCLevelCompleteSequence() { Reset(); }

  State GetState() const { return state_; }
  bool IsIdle() const { return state_ == State::kIdle; }

  void Start(bool withFinalFlight);
  /// Solves the mini-game, and goes on once the player has had a look at the solution.
  void StartAfterSkip();
  /// Closes the sequence's windows and makes it idle.
  void Reset();
  void Update(int elapsedMs);

  /// The round score's line of the saved state, which is empty unless its window is open.
  void SaveRoundScore(TString& text) const;
  /// Takes up a saved sequence, at the next Update.
  void Restore(State state, const TString& roundScoreLine);

 private:
  struct Sparkle {
    mtCMinigameSparkleComponent* component;
    int startMs;
  };

  void Enter(State state);
  bool RunStep();
  void BeginSweep();
  bool UpdateSweep();
  void OpenRewardScreen();
  void OpenRoundScore();
  void BeginOutro();
  bool RunOutro();

  mtCEntityManager& manager_;
  State state_ = State::kIdle;
  int elapsedMs_ = 0;
  bool resumePending_ = false;
  bool soundsStopped_ = false;
  bool outroMoviePending_ = false;
  TString savedRoundScore_;
  std::vector<Sparkle> sparkles_;
  mtCWindowRef<> window_;
};
