#include "floor/swarm.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {
namespace {

constexpr float kMostPixelsPerFrame = 2;

void Drift(float& place, float& velocity, float limit) {
  place += velocity;
  if (place < 0 || place > limit) velocity = -velocity;
}

}  // namespace

Swarm::Swarm(int count, float side, uint32_t argb) {
  std::minstd_rand random;
  std::uniform_real_distribution<float> left(0, kScreenWidth - side);
  std::uniform_real_distribution<float> top(0, kScreenHeight - side);
  std::uniform_real_distribution<float> speed(-kMostPixelsPerFrame, kMostPixelsPerFrame);
  for (int i = 0; i < count; ++i) {
    quads_.push_back({left(random), top(random), side, side, argb});
    velocities_.push_back({speed(random), speed(random)});
  }
}

const std::vector<Quad>& Swarm::Move() {
  for (size_t i = 0; i < quads_.size(); ++i) {
    Quad& quad = quads_[i];
    Drift(quad.left, velocities_[i].x, kScreenWidth - quad.width);
    Drift(quad.top, velocities_[i].y, kScreenHeight - quad.height);
  }
  return quads_;
}

std::vector<uint32_t> PaintDisc(int side) {
  const float radius = side / 2.0f;
  std::vector<uint32_t> pixels;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float inside = radius + 0.5f - std::hypot(x + 0.5f - radius, y + 0.5f - radius);
      pixels.push_back(static_cast<uint32_t>(std::clamp(inside, 0.0f, 1.0f) * 255) << 24 | 0xFFFFFF);
    }
  }
  return pixels;
}

void BareSwarm::Show() {
  Clear();
  BareLoop::Show(swarm_.Move());
}

}  // namespace bench
