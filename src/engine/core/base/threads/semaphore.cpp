#include "engine/core/base/threads/semaphore.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace FH50 {

struct TQmSemaphore::Data {
  std::mutex mutex;
  std::condition_variable released;
  uint64_t units = 0;
};

TQmSemaphore::TQmSemaphore() : data_(std::make_unique<Data>()) {}

TQmSemaphore::~TQmSemaphore() = default;

void TQmSemaphore::Release() {
  const std::lock_guard lock(data_->mutex);
  ++data_->units;
  data_->released.notify_one();
}

void TQmSemaphore::Acquire() {
  std::unique_lock lock(data_->mutex);
  data_->released.wait(lock, [this] { return data_->units > 0; });
  --data_->units;
}

}  // namespace FH50
