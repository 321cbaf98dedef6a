#pragma once

#include <cstdint>
#include <vector>

#include "floor/bareloop.h"

namespace bench {

/// Square quads that drift about the screen and turn back at its edges. They are the same on every run.
class Swarm {
 public:
  Swarm(int count, float side, uint32_t argb);

  /// Moves them on by one frame.
  const std::vector<Quad>& Move();

 private:
  struct Velocity {
    float x, y;
  };

  std::vector<Quad> quads_;
  std::vector<Velocity> velocities_;
};

/// A white disc with a soft edge, as 0xAARRGGBB pixels.
std::vector<uint32_t> PaintDisc(int side);

/// The floor of sprites and particles: a swarm of discs on a cleared screen.
class BareSwarm : public BareLoop {
 public:
  BareSwarm(int count, int side, uint32_t argb) : BareLoop(side, side, PaintDisc(side)), swarm_(count, side, argb) {}
  void Show();

 private:
  Swarm swarm_;
};

inline constexpr int kSpriteCount = 10'000;
inline constexpr int kSpriteSide = 32;
inline constexpr uint32_t kHalfTransparent = 0x7FFFFFFF;

}  // namespace bench
