#pragma once

#include <cstdint>

/// The one stream of random numbers that the framework and the game share, so that a seed repeats a whole play.
class GameRandomGenerator {
 public:
  /// The next number, over the whole 32-bit range.
  static uint32_t Draw();

  /// The seed that would go on from here.
  static uint32_t GetState();
  /// The next number modulo `count`; 0, without a draw, when `count` is 0.
  static uint32_t DrawBelow(uint32_t count) { return count == 0 ? 0 : Draw() % count; }
};

/// Restarts the stream.
void SetRandomSeed(uint32_t seed);
