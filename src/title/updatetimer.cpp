#include "title/updatetimer.h"

#include <algorithm>
#include <limits>

#include "engine/platform/app/platform.h"
#include "framework/core/game.h"
#include "framework/hiddenobject/hogcore.h"

using FH50::TPlatform;

namespace {

constexpr uint32_t kShortestStepMs = 16;
constexpr uint32_t kLongestStepMs = std::numeric_limits<int>::max();

}  // namespace

mtUpdateTimerQM::mtUpdateTimerQM() : lastUpdateMs_(TPlatform::Instance()->GetTimer()) {
  TPlatform::Instance()->AddTask(this);
}

mtUpdateTimerQM::~mtUpdateTimerQM() { TPlatform::Instance()->RemoveTask(this); }

bool mtUpdateTimerQM::DoTask() {
  const uint32_t now = TPlatform::Instance()->GetTimer();
  const uint32_t stepMs = now - lastUpdateMs_;
  lastStepMs_ = stepMs < kShortestStepMs ? 0 : stepMs;
  if (lastStepMs_ != 0) {
    if (!paused_) gGame->Update(static_cast<int>(std::min(stepMs, kLongestStepMs)));
    lastUpdateMs_ = now;
  }
  if (mtCHOGCore::Instance().IsQuitRequested()) TPlatform::Quit(0);
  return true;
}
