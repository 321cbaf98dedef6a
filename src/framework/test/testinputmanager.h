#pragma once

#include <cstdint>

#include "framework/platform/service.h"

namespace FH50 {
struct TEngineEvent;
}

/// Records the engine's events, or plays a recording back, as the app setting "input" says. It also pins the seed of
/// the game's random numbers. docs/testing.md has the file format.
class mtITestInputManager {
 public:
  /// Writes a recording.
  virtual ~mtITestInputManager() = default;

  virtual void RecordEvent(const FH50::TEngineEvent& event) = 0;
  /// Whether the game's running time has reached that of the next event to replay.
  virtual bool HasDueEvent() const = 0;
  /// Hands that event over.
  virtual void NextEvent(FH50::TEngineEvent& event) = 0;
  /// The seed to use in place of `seed`: the recording's during a replay, else the same.
  virtual uint32_t FilterSeed(uint32_t seed) = 0;
};

inline Service<mtITestInputManager> gTestInputManager;

/// Creates gTestInputManager. The game object must exist, and the player be loaded.
void InitTestInput();
