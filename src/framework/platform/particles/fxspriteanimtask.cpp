#include "framework/platform/particles/fxspriteanimtask.h"

#include <algorithm>

#include "engine/platform/app/platform.h"
#include "framework/platform/particles/fxsprite.h"
#include "framework/platform/sprites/enginesprite.h"

namespace {

constexpr uint32_t kIntervalMs = 15;
constexpr uint32_t kStepMs = 12;
/// Keeps a long stall from being followed by a burst of simulation.
constexpr uint32_t kMaxSteps = 4;

TFxSpriteAnimTask* theTask = nullptr;

}  // namespace

TFxSpriteAnimTask::~TFxSpriteAnimTask() { theTask = nullptr; }

TFxSpriteAnimTask* TFxSpriteAnimTask::Find() { return theTask; }

void TFxSpriteAnimTask::Enrol(const std::shared_ptr<TFxSprite>& sprite) {
  SetInterval(kIntervalMs, FH50::TTimerMode::kFromNow);
  sprites_.insert(sprite);
}

bool TFxSpriteAnimTask::Animate() {
  const uint32_t now = GetTime();
  const uint32_t steps = std::min((now - lastTime_) / kStepMs, kMaxSteps);
  for (auto entry = sprites_.begin(); entry != sprites_.end();) {
    const std::shared_ptr<TFxSprite> sprite = entry->lock();
    if (sprite && !sprite->IsDone()) {
      for (uint32_t step = 0; step < steps; ++step) sprite->Step(kStepMs);
      ++entry;
    } else {
      DetachEngineSprite(sprite);
      entry = sprites_.erase(entry);
    }
  }
  lastTime_ = now;
  return !sprites_.empty();
}

TFxSpriteAnimTask& GetFxSpriteAnimTask() {
  if (!theTask) {
    theTask = new TFxSpriteAnimTask;
    FH50::TPlatform::Instance()->AddTask(theTask);
  }
  return *theTask;
}
