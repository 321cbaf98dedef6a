#include "engine/core/math/random.h"

#include <algorithm>

namespace FH50 {
namespace {

constexpr uint32_t kDefaultKey[] = {0xd4c4cf4b, 0x3e2019a7, 0xe6489797, 0x5746fcb5};

// The parameters of MT19937.
constexpr uint32_t kMiddleWord = 397;
constexpr uint32_t kTwist = 0x9908b0df;
constexpr uint32_t kTopBit = 0x80000000;
constexpr uint32_t kSeedFactor = 1812433253;
constexpr uint32_t kArraySeed = 19650218;
constexpr uint32_t kKeyFactor = 1664525;
constexpr uint32_t kMixFactor = 1566083941;

/// A little below 2^-32, so that the largest word still rounds to a float below 1.
constexpr double kFloatScale = 2.3283063671497593e-10;

uint32_t Spread(uint32_t word) { return word ^ (word >> 30); }

uint32_t Tempered(uint32_t word) {
  word ^= word >> 11;
  word ^= (word << 7) & 0x9d2c5680;
  word ^= (word << 15) & 0xefc60000;
  return word ^ (word >> 18);
}

}  // namespace

TRandom::TRandom() { SeedByArray(kDefaultKey); }

void TRandom::Seed(uint32_t seed) {
  state_[0] = seed;
  for (uint32_t i = 1; i < kWords; ++i) state_[i] = kSeedFactor * Spread(state_[i - 1]) + i;
  next_ = kWords;
}

void TRandom::SeedByArray(std::span<const uint32_t> key) {
  Seed(kArraySeed);
  if (key.empty()) return;
  uint32_t i = 1;
  const auto mixNext = [&](uint32_t factor, uint32_t addend) {
    state_[i] = (state_[i] ^ (Spread(state_[i - 1]) * factor)) + addend;
    if (++i < kWords) return;
    state_[0] = state_[kWords - 1];
    i = 1;
  };
  for (size_t step = 0; step < std::max<size_t>(kWords, key.size()); ++step) {
    const auto j = static_cast<uint32_t>(step % key.size());
    mixNext(kKeyFactor, key[j] + j);
  }
  for (uint32_t step = 1; step < kWords; ++step) mixNext(kMixFactor, 0 - i);
  state_[0] = kTopBit;
}

void TRandom::Regenerate() {
  for (uint32_t i = 0; i < kWords; ++i) {
    const uint32_t joined = (state_[i] & kTopBit) | (state_[(i + 1) % kWords] & ~kTopBit);
    state_[i] = state_[(i + kMiddleWord) % kWords] ^ (joined >> 1) ^ (joined & 1 ? kTwist : 0);
  }
  next_ = 0;
}

uint32_t TRandom::NextUInt32() {
  if (next_ >= kWords) Regenerate();
  return Tempered(state_[next_++]);
}

float TRandom::NextFloat() { return static_cast<float>(NextUInt32() * kFloatScale); }

double TRandom::NextDouble53() {
  const uint32_t high = NextUInt32() >> 5;
  const uint32_t low = NextUInt32() >> 6;
  return (high * 0x1p26 + low) / 0x1p53;
}

int32_t TRandom::RangeInt(int32_t low, int32_t high) {
  const double values = static_cast<double>(high) - low + 1;
  return static_cast<int32_t>(low + static_cast<int64_t>(NextDouble53() * values));
}

}  // namespace FH50
