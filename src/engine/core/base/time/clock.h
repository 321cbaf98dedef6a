#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/classid.h"

namespace FH50 {

/// The milliseconds on which all clocks and timed tasks run. They wrap at 2^32.
uint32_t GetEngineTime();

/// Names the function behind `GetEngineTime`, which any thread may call; the platform installs its timer here. Null
/// goes back to the host's clock.
void SetEngineTimeSource(uint32_t (*source)());

/// A millisecond clock that can be paused. A new one stands at 0.
class TClock : public TObject, public std::enable_shared_from_this<TClock> {
 public:
  FH50_CLASS(TClock, TObject);

  /// Lets a paused clock go on from where it stands. The very first start runs from 0.
  void Start();
  /// Returns whether it was paused already.
  bool Pause();
  /// Pauses at 0.
  void Stop();
  bool IsPaused() const { return paused_; }

  uint32_t GetTime() const;
  /// Moves the clock without starting or pausing it. Returns `time`.
  uint32_t SetTime(uint32_t time);

 private:
  bool paused_ = true;
  bool started_ = false;
  uint32_t baseValue_ = 0;  ///< What the clock showed when it was last set, paused or started.
  uint32_t baseReal_ = 0;   ///< The engine time at that moment.
};

std::shared_ptr<TClock> CreateClock();

}  // namespace FH50
