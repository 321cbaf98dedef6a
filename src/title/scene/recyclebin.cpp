#include "title/scene/recyclebin.h"

#include <algorithm>

#include "framework/core/random.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entity.h"
#include "framework/hiddenobject/hogcore.h"

namespace {

constexpr int kRattleMs = 400;
constexpr int kMsPerSide = 64;
// The bin tilts by pi over a number from 60 to 74: just under three degrees.
constexpr uint32_t kLeastTiltDivisor = 60;
constexpr uint32_t kTiltDivisors = 15;

}  // namespace

TVec2 CRecycleBin::GetPosition() const { return ToVec2(GetEntityPosition(entity_)); }

void CRecycleBin::Rattle() {
  rattleLeftMs_ = kRattleMs;
  PlayConfiguredEffect("sfxRattleBin");
}

void CRecycleBin::Update(int elapsedMs) {
  if (rattleLeftMs_ == 0) return;
  rattleLeftMs_ -= std::min(elapsedMs, rattleLeftMs_);
  const float tilt = kPi / static_cast<float>(kLeastTiltDivisor + GameRandomGenerator::DrawBelow(kTiltDivisors));
  const bool leansRight = rattleLeftMs_ / kMsPerSide % 2 == 1;
  entity_.Sprite().SetRotation(rattleLeftMs_ == 0 ? 0.0f : leansRight ? tilt : -tilt);
}
