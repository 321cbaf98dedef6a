#include "engine/core/base/time/clock.h"

#include <atomic>
#include <utility>

#include "host/system/clock.h"

namespace FH50 {
namespace {

std::atomic<uint32_t (*)()> timeSource = nullptr;

}  // namespace

uint32_t GetEngineTime() {
  const auto source = timeSource.load();
  return source ? source() : host::Use<host::Clock>().Milliseconds();
}

void SetEngineTimeSource(uint32_t (*source)()) { timeSource = source; }

void TClock::Start() {
  if (!paused_) return;
  SetTime(std::exchange(started_, true) ? baseValue_ : 0);
  paused_ = false;
}

bool TClock::Pause() {
  SetTime(GetTime());
  return std::exchange(paused_, true);
}

void TClock::Stop() {
  SetTime(0);
  paused_ = true;
}

uint32_t TClock::GetTime() const { return paused_ ? baseValue_ : baseValue_ + (GetEngineTime() - baseReal_); }

uint32_t TClock::SetTime(uint32_t time) {
  baseReal_ = GetEngineTime();
  return baseValue_ = time;
}

std::shared_ptr<TClock> CreateClock() { return std::make_shared<TClock>(); }

}  // namespace FH50
