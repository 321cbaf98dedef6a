#include "framework/core/random.h"

#include "framework/test/testinputmanager.h"

namespace {

constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

uint32_t state = 0;

}  // namespace

uint32_t GameRandomGenerator::Draw() {
  state = state * kMultiplier + kIncrement;
  return state ^ (state >> 16);
}

uint32_t GameRandomGenerator::GetState() { return state; }

void SetRandomSeed(uint32_t seed) { state = gTestInputManager ? gTestInputManager->FilterSeed(seed) : seed; }
