#include "engine/core/assets/loader.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace FH50 {
namespace {

/// A waiting request wakes when its asset is done; this only bounds how late it notices that the device has gone.
constexpr std::chrono::milliseconds kDevicePollInterval(5);

std::atomic<TLoader*> instance = nullptr;

std::mutex rendererLinkMutex;
TRendererLink rendererLink;

TRendererLink GetRendererLink() {
  const std::lock_guard lock(rendererLinkMutex);
  return rendererLink;
}

/// Gives up the renderer's lock for a scope in which the caller waits for the loader thread.
class RendererReleased {
 public:
  RendererReleased() {
    if (link_.mutex) unlocker_.emplace(*link_.mutex);
  }

  bool IsDeviceUnusable() const { return link_.isDeviceUnusable && link_.isDeviceUnusable(); }

 private:
  TRendererLink link_ = GetRendererLink();
  std::optional<TMutexUnlocker> unlocker_;
};

bool IsPending(const TAsset& asset) { return asset.GetLoadState() == TLoadState::kNotLoaded; }

}  // namespace

/// No asset code runs under this lock, destructors included.
struct TLoader::Queue {
  std::mutex mutex;
  /// An asset has finished, a pause has ended, or the thread is to stop.
  std::condition_variable changed;

  std::shared_ptr<TAsset> current;
  std::shared_ptr<TAsset> priority;
  std::deque<std::shared_ptr<TAsset>> waiting;
  std::vector<std::shared_ptr<TAsset>> completed;

  bool accepting = true;
  bool onHold = false;
  bool stopped = false;
  /// The current asset has been told to leave the device alone, so its load does not count even if the hold ends.
  bool interrupted = false;
  /// Assets that went back into the queue and get their units when the hold or the pause ends.
  int unitsOwed = 0;
};

TLoader* TLoader::Instance() { return instance; }

void TLoader::SetRendererLink(TRendererLink link) {
  const std::lock_guard lock(rendererLinkMutex);
  rendererLink = std::move(link);
}

bool TLoader::IsInterrupted() {
  TLoader* loader = Instance();
  if (!loader || !loader->IsLoaderThread()) return false;
  Queue& queue = *loader->queue_;
  const std::lock_guard lock(queue.mutex);
  queue.interrupted |= queue.onHold;
  return queue.onHold;
}

TLoader::TLoader() : queue_(std::make_unique<Queue>()) {
  instance = this;
  Start(TThreadPriority::kBelowNormal);
}

TLoader::~TLoader() {
  Stop();
  if (instance == this) instance = nullptr;
}

void TLoader::Load(const std::shared_ptr<TAsset>& asset, bool wait) {
  if (wait && IsLoaderThread()) return;
  Enqueue(asset, wait);
  if (wait) WaitFor(asset);
}

void TLoader::DeferRelease(std::shared_ptr<TAsset> asset) {
  const std::lock_guard lock(queue_->mutex);
  queue_->completed.push_back(std::move(asset));
}

void TLoader::ClearCompleted() {
  if (IsLoaderThread()) return;
  // Declared before the lock, so that the assets go after it is released.
  std::vector<std::shared_ptr<TAsset>> dropped;
  const std::lock_guard lock(queue_->mutex);
  dropped.swap(queue_->completed);
}

void TLoader::Hold() {
  const std::lock_guard lock(queue_->mutex);
  queue_->onHold = true;
}

void TLoader::Pause() {
  const RendererReleased released;
  std::unique_lock lock(queue_->mutex);
  if (!queue_->accepting) return;
  queue_->accepting = queue_->onHold = false;
  if (!IsLoaderThread()) queue_->changed.wait(lock, [this] { return !queue_->current; });
}

void TLoader::Resume() {
  const std::lock_guard lock(queue_->mutex);
  if (std::exchange(queue_->accepting, true)) return;
  EndHold();
  queue_->changed.notify_all();
}

bool TLoader::IsAccepting() const {
  const std::lock_guard lock(queue_->mutex);
  return queue_->accepting;
}

bool TLoader::IsLoaderThread() const { return threadIndex_ == GetThreadIndex(); }

void TLoader::RequestStop() {
  TThread::RequestStop();
  requests_.Release();
  const std::lock_guard lock(queue_->mutex);
  queue_->stopped = true;
  queue_->changed.notify_all();
}

void TLoader::Run(const std::atomic<bool>& stop) {
  threadIndex_ = GetThreadIndex();
  while (!stop) {
    requests_.Acquire();
    if (!stop) ProcessNext();
  }
}

void TLoader::ProcessNext() {
  // Only the queue holds the asset, so its last reference can never go on this thread.
  if (TAsset* asset = TakeNext()) Finish(asset->DoLoad());
}

TAsset* TLoader::TakeNext() {
  Queue& queue = *queue_;
  std::unique_lock lock(queue.mutex);
  queue.changed.wait(lock, [&queue] { return queue.accepting || queue.stopped; });
  if (queue.stopped) return nullptr;

  std::shared_ptr<TAsset> next = std::move(queue.priority);
  if (!next && !queue.waiting.empty()) {
    next = std::move(queue.waiting.front());
    queue.waiting.pop_front();
  }
  if (next && !IsPending(*next)) {
    queue.completed.push_back(std::move(next));
    return nullptr;
  }
  queue.interrupted = false;
  queue.current = std::move(next);
  return queue.current.get();
}

void TLoader::Finish(bool loaded) {
  // The state changes under the lock, so a request either finds the asset current and gets this result, or queues it.
  Queue& queue = *queue_;
  const std::lock_guard lock(queue.mutex);
  std::shared_ptr<TAsset> asset = std::move(queue.current);
  if (queue.accepting && !queue.onHold && !queue.interrupted) {
    asset->SetLoadState(loaded || asset->IsLoaded() ? TLoadState::kLoaded : TLoadState::kFailed);
    queue.completed.push_back(std::move(asset));
  } else {
    asset->SetLoadState(TLoadState::kNotLoaded);
    queue.waiting.push_back(std::move(asset));
    ++queue.unitsOwed;
    if (!queue.onHold) EndHold();
  }
  queue.changed.notify_all();
}

void TLoader::Enqueue(const std::shared_ptr<TAsset>& asset, bool urgent) {
  Queue& queue = *queue_;
  const std::lock_guard lock(queue.mutex);
  EndHold();
  if (!urgent) {
    queue.waiting.push_back(asset);
  } else if (asset != queue.current && asset != queue.priority) {
    std::erase(queue.waiting, asset);
    if (queue.priority) queue.waiting.push_front(std::move(queue.priority));
    queue.priority = asset;
  }
  requests_.Release();
}

void TLoader::WaitFor(const std::shared_ptr<TAsset>& asset) {
  const RendererReleased released;
  while (IsPending(*asset) && !released.IsDeviceUnusable()) {
    ClearCompleted();
    std::unique_lock lock(queue_->mutex);
    if (!IsPending(*asset) || queue_->stopped || !queue_->accepting) return;
    KeepComing(asset);
    queue_->changed.wait_for(lock, kDevicePollInterval);
  }
}

/// Under the queue's lock. While a request waits, other threads may begin a hold or set the asset back to not loaded.
void TLoader::KeepComing(const std::shared_ptr<TAsset>& asset) {
  Queue& queue = *queue_;
  if (asset == queue.current) return;
  EndHold();
  if (asset == queue.priority || std::count(queue.waiting.begin(), queue.waiting.end(), asset) > 0) return;
  queue.waiting.push_front(asset);
  requests_.Release();
}

/// Under the queue's lock.
void TLoader::EndHold() {
  queue_->onHold = false;
  for (; queue_->unitsOwed > 0; --queue_->unitsOwed) requests_.Release();
}

}  // namespace FH50
