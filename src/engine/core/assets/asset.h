#pragma once

#include <atomic>
#include <memory>

#include "engine/core/base/classid.h"
#include "engine/core/base/string.h"

namespace FH50 {

enum class TLoadState { kNotLoaded = 0, kLoaded = 1, kFailed = 2 };

/// The base of everything that is loaded by name. Assets always live in shared pointers; `ClassCast` turns one into
/// its real class.
class TAsset : public TObject, public std::enable_shared_from_this<TAsset> {
 public:
  FH50_CLASS(TAsset, TObject);

  TLoadState GetLoadState() const { return loadState_; }
  void SetLoadState(TLoadState state) { loadState_ = state; }
  /// For an asset that was filled without the loader.
  void SetLoadedState() { loadState_ = TLoadState::kLoaded; }
  bool IsLoaded() const { return loadState_ == TLoadState::kLoaded; }

  /// Hands the asset to the loader thread, even if it is loaded already. A waiting request overtakes the queue. It
  /// comes back with the asset still not loaded when there is no usable device, and on the loader thread itself.
  void RequestLoad(bool wait);
  /// A waiting request.
  void Load() { RequestLoad(true); }
  /// A waiting request, unless the asset is loaded or has failed. Returns whether it is loaded afterwards.
  bool EnsureLoaded();

  /// The loading work, on the loader thread.
  virtual bool DoLoad() { return false; }
  /// The device is lost or about to go. Called once for each name that the asset is registered under.
  virtual void ReleaseDeviceResources() {}
  /// The device has been reset. Called once for each name too.
  virtual void RestoreDeviceResources() {}
  /// The part that a selector such as "<mesh>" names, for a container. Any other asset answers with itself.
  virtual std::shared_ptr<TAsset> GetPart(const TString& selector);

 private:
  std::atomic<TLoadState> loadState_ = TLoadState::kNotLoaded;
};

}  // namespace FH50
