#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace FH50 {

/// The Mersenne twister MT19937. Every new generator gives the same sequence until it is seeded. One thread only.
class TRandom {
 public:
  TRandom();

  void Seed(uint32_t seed);
  void SeedByArray(std::span<const uint32_t> key);

  uint32_t NextUInt32();
  /// In [0, 1).
  float NextFloat();
  /// In [0, 1), with 53 random bits.
  double NextDouble53();
  /// From `low` to `high`, both included.
  int32_t RangeInt(int32_t low, int32_t high);

 private:
  static constexpr uint32_t kWords = 624;

  void Regenerate();

  std::array<uint32_t, kWords> state_{};
  uint32_t next_ = kWords;
};

}  // namespace FH50
