#pragma once

#include "engine/core/base/time/clock.h"

namespace FH50 {

/// A volume factor that moves linearly between 0 and 1, from the moment it is made.
class TSoundFader {
 public:
  enum class Direction { kIn, kOut };

  /// `seconds` is above 0.
  TSoundFader(Direction direction, float seconds) : direction_(direction), seconds_(seconds) { clock_.Start(); }

  float Evaluate() const {
    const float progress = HasEnded() ? 1 : Elapsed() / seconds_;
    return IsFadeOut() ? 1 - progress : progress;
  }

  bool HasEnded() const { return Elapsed() > seconds_; }
  bool IsFadeOut() const { return direction_ == Direction::kOut; }

 private:
  float Elapsed() const { return static_cast<float>(clock_.GetTime()) / 1000; }

  Direction direction_;
  float seconds_;
  TClock clock_;
};

}  // namespace FH50
