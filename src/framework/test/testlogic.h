#pragma once

#include "framework/platform/types.h"

/// An automated test that drives the running game from inside. It checks nothing itself: what it did is in its log.
class mtITestLogic {
 public:
  virtual ~mtITestLogic() = default;

  /// Runs once a tick.
  virtual void Update(int stepMs) = 0;
  virtual bool IsFinished() const = 0;

  /// These two run when a level has its entity manager, and the third before it loses it.
  virtual void OnLevelStart() {}
  virtual void RestoreLevelData() {}
  virtual void StoreLevelData() {}

  /// Whether the program ends with the test.
  bool quitWhenDone = true;
};

/// A test that makes a round trip from the main menu, pausing between its steps, and logs how long that took.
class mtCTestRoundTrip : public mtITestLogic {
 public:
  void Update(int stepMs) final;
  bool IsFinished() const final { return state_ == State::kDone; }

 protected:
  enum class State { kStart, kRun, kFinish, kQuit, kDone };

  /// `logName` is the test's name in the log.
  mtCTestRoundTrip(const char* logName, int lingerMs);

  /// While this holds, no step runs and no wait counts down.
  virtual bool IsHeldUp() const = 0;
  /// The steps of the first two states.
  virtual void StartGame() = 0;
  virtual void Run() = 0;

  static bool IsFadeClear();
  static bool IsMainMenuOpen();
  /// Logs the scene and asks for it, leaving the main menu if that is open.
  static void RequestScene(const TString& scene);

  void SetState(State state) { state_ = state; }
  void SetWait(int milliseconds) { waitMs_ = milliseconds; }
  /// Once the main menu is back: logs the time, and ends after lingering there.
  void Finish();

 private:
  const char* logName_;
  int lingerMs_;
  int64_t startTime_;
  State state_ = State::kStart;
  int waitMs_ = 0;
};

/// Quits as soon as the main menu has faded in.
class mtCTestExitGracefully final : public mtITestLogic {
 public:
  static constexpr const char* kTypeName = "mtCTestExitGracefully";

  void Update(int stepMs) override;
  bool IsFinished() const override { return false; }
};
