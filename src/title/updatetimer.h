#pragma once

#include <cstdint>

#include "engine/core/base/time/task.h"

/// Paces the game: ticks it in every frame that comes at least 16 ms after the last tick, and ends the program when
/// that has been asked for. It is on the engine's task list for as long as it lives.
class mtUpdateTimerQM final : public FH50::TTask {
 public:
  mtUpdateTimerQM();
  mtUpdateTimerQM(const mtUpdateTimerQM&) = delete;
  mtUpdateTimerQM& operator=(const mtUpdateTimerQM&) = delete;
  ~mtUpdateTimerQM() override;

  /// The milliseconds of this frame's tick; 0 when it had none.
  uint32_t GetLastStep() const { return lastStepMs_; }
  /// The game is paused while another program has the focus. The first tick afterwards covers all that time.
  bool IsPaused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  bool IsReady(FH50::TTaskPass pass) override { return pass == FH50::TTaskPass::kFrame; }
  bool DoTask() override;

 private:
  uint32_t lastUpdateMs_;
  uint32_t lastStepMs_ = 0;
  bool paused_ = false;
};
