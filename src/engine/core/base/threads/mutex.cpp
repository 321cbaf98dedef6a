#include "engine/core/base/threads/mutex.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace FH50 {

struct TMutex::TMutexData {
  std::timed_mutex mutex;
  /// Nobody while the mutex is free, so that a thread finds itself here only when it really holds it.
  std::atomic<std::thread::id> owner;
  int holds = 0;
};

TMutex::TMutex() : data_(std::make_unique<TMutexData>()) {}

TMutex::~TMutex() = default;

bool TMutex::Lock(int timeoutMs) {
  if (HoldCount() == 0) {
    if (timeoutMs < 0) {
      data_->mutex.lock();
    } else {
      // A deadline on the system clock, because the thread sanitizer cannot follow a wait on the steady one.
      const auto deadline = std::chrono::system_clock::now() + std::chrono::milliseconds(timeoutMs);
      if (!data_->mutex.try_lock_until(deadline)) return false;
    }
    data_->owner = std::this_thread::get_id();
  }
  ++data_->holds;
  return true;
}

void TMutex::Unlock() {
  if (HoldCount() == 0 || --data_->holds > 0) return;
  data_->owner = std::thread::id();
  data_->mutex.unlock();
}

int TMutex::HoldCount() const { return data_->owner.load() == std::this_thread::get_id() ? data_->holds : 0; }

TMutexUnlocker::TMutexUnlocker(TMutex& mutex) : mutex_(mutex), released_(mutex.HoldCount()) {
  for (int i = 0; i < released_; ++i) mutex_.Unlock();
}

void TMutexUnlocker::Relock() {
  for (int left = std::exchange(released_, 0); left > 0; --left) mutex_.Lock();
}

}  // namespace FH50
