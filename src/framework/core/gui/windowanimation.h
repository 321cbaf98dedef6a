#pragma once

#include <cstdint>
#include <vector>

/// A value that runs through timed keys, linearly between them.
class mtCKeyframeTrack {
 public:
  /// Keys must be added in order of time.
  void AddKey(uint32_t timeMs, float value) { keys_.push_back({timeMs, value}); }

  /// The track repeats: the time is taken modulo that of the last key. An empty track gives 0.
  float Evaluate(uint32_t timeMs) const;

 private:
  struct Key {
    uint32_t timeMs;
    float value;
  };
  std::vector<Key> keys_;
};

/// A tween of one property of a window: `panel->AnimateScale(0.0f)->AddKey(1.0f)`.
class mtCWindowAnimation {
 public:
  explicit mtCWindowAnimation(float start);

  /// Makes the animation reach `value` one second after its start.
  void AddKey(float value);

  /// Steps the animation and returns its new value.
  float Advance(int elapsedMs);
  bool IsFinished() const { return elapsedMs_ >= durationMs_; }

 private:
  mtCKeyframeTrack track_;
  uint32_t elapsedMs_ = 0;
  uint32_t durationMs_ = 0;
  float finalValue_;
};
