#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/assets/asset.h"
#include "engine/core/base/threads/mutex.h"
#include "engine/core/base/threads/semaphore.h"
#include "engine/core/base/threads/thread.h"

namespace FH50 {

/// What a waiting load needs of the renderer. Without it, a request simply waits until its asset is done.
struct TRendererLink {
  /// Given up while waiting, since the loader thread may need it.
  TMutex* mutex = nullptr;
  /// The renderer's status "gfxnull". While it is true, waiting is pointless.
  std::function<bool()> isDeviceUnusable;
};

/// The thread that runs `TAsset::DoLoad`, one asset at a time. The asset manager owns it.
class TLoader final : public TThread {
 public:
  /// The loader that exists, or null.
  static TLoader* Instance();
  /// The renderer sets this when it is made, and resets it with `{}` before it goes.
  static void SetRendererLink(TRendererLink link);
  /// Whether the caller is the loader thread while the loader is on hold. It should then leave the device alone: its
  /// asset will be loaded again.
  static bool IsInterrupted();

  /// Starts the thread.
  TLoader();
  ~TLoader() override;

  /// See `TAsset::RequestLoad`. Any request ends a hold.
  void Load(const std::shared_ptr<TAsset>& asset, bool wait);
  /// Adds a reference to the list of finished assets.
  void DeferRelease(std::shared_ptr<TAsset> asset);
  /// Drops that list, unless the caller is the loader thread.
  void ClearCompleted();

  /// For a device reset: until the next request, an asset that finishes goes back into the queue as not loaded.
  void Hold();
  /// For the time without a device: waits for the asset in hand and keeps the thread from taking another. Does
  /// nothing when paused already.
  void Pause();
  /// Ends a pause.
  void Resume();
  /// False during a pause.
  bool IsAccepting() const;

  bool IsLoaderThread() const;
  void RequestStop() override;

 private:
  struct Queue;

  void Run(const std::atomic<bool>& stop) override;
  void ProcessNext();
  TAsset* TakeNext();
  void Finish(bool loaded);
  void Enqueue(const std::shared_ptr<TAsset>& asset, bool urgent);
  void WaitFor(const std::shared_ptr<TAsset>& asset);
  void KeepComing(const std::shared_ptr<TAsset>& asset);
  void EndHold();

  /// One unit for each request.
  TQmSemaphore requests_;
  std::unique_ptr<Queue> queue_;
  std::atomic<int64_t> threadIndex_ = -1;
};

}  // namespace FH50
