#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

#include "engine/core/assets/asset.h"
#include "engine/core/base/string.h"
#include "engine/core/base/threads/mutex.h"

namespace FH50 {

class TLoader;

/// Turns names into shared assets. Its table is weak: an asset is shared while anybody holds it, and no longer. Any
/// thread may use it.
class TAssetManager {
 public:
  /// Makes the asset for a file name with its options; null on failure.
  using Creator = std::function<std::shared_ptr<TAsset>(const TString& name)>;

  /// The manager that exists, or null.
  static TAssetManager* Instance();

  TAssetManager();
  /// Stops the loader and releases the device resources of the assets that are still alive.
  ~TAssetManager();

  /// Tells `LoadAsset` which class serves these extensions (lower case, no dot). The platform does so at start-up.
  void RegisterCreator(std::initializer_list<TString> extensions, const Creator& creator);

  /// The live asset registered under exactly that name, or null.
  std::shared_ptr<TAsset> FindAsset(const TString& name) const;
  /// Replaces any earlier registration. The short names of "a/b.png?alpha" are "a/b.png" and "a/b".
  void AddAsset(const TString& name, const std::shared_ptr<TAsset>& asset, bool alsoShortNames);
  /// Returns how many entries went: 0 or 1.
  int RemoveAsset(const TString& name);

  /// The asset of that name, created and registered if need be; null when there is no such file (which is logged
  /// unless `quiet`) or no class for it. With `loadNow`, waits for it to be loaded.
  std::shared_ptr<TAsset> LoadAsset(const TString& name, bool loadNow = true, bool quiet = false);

  /// Starts the loader if it is not running yet, and lets go of the assets that it has finished.
  void ServiceLoader();
  /// What `TAsset::RequestLoad` goes through.
  void QueueLoad(const std::shared_ptr<TAsset>& asset, bool wait);
  /// Keeps a reference until the next `ServiceLoader`, so that the asset is not destroyed on the loader thread.
  void DeferRelease(const std::shared_ptr<TAsset>& asset);

  /// Calls `ReleaseDeviceResources` on every live asset, and forgets the names of the others.
  void ReleaseAll();
  /// Calls `RestoreDeviceResources` on every live asset.
  void RestoreAll();

 private:
  std::shared_ptr<TAsset> CreateAsset(const TString& name, bool quiet) const;
  TLoader& Loader();

  mutable TMutex lock_;
  std::map<TString, std::weak_ptr<TAsset>> assets_;
  std::map<TString, Creator> creators_;
  std::unique_ptr<TLoader> loader_;
};

}  // namespace FH50
