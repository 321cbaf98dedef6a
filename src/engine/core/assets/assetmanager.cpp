#include "engine/core/assets/assetmanager.h"

#include <atomic>
#include <vector>

#include "engine/core/assets/assetname.h"
#include "engine/core/assets/loader.h"
#include "engine/core/base/log.h"

namespace FH50 {
namespace {

std::atomic<TAssetManager*> instance = nullptr;

struct NameParts {
  TString base;
  TString selector;  ///< With its angle brackets.
  TString options;   ///< With its '?'.
};

NameParts SplitName(const TString& name) {
  const TString stripped = StripAssetOptions(name);
  const TString base = stripped.View().substr(0, stripped.View().find('<'));
  return {base, stripped.View().substr(base.ByteLength()), name.View().substr(stripped.ByteLength())};
}

/// The hooks run on a copy of the table, outside its lock: they take the renderer's lock, and may load assets.
void CallOnEach(const std::map<TString, std::weak_ptr<TAsset>>& assets, TMutex& lock, void (TAsset::*hook)()) {
  std::vector<std::weak_ptr<TAsset>> copy;
  {
    const TMutexLock guard(lock);
    for (const auto& [name, asset] : assets) copy.push_back(asset);
  }
  for (const std::weak_ptr<TAsset>& entry : copy) {
    if (const std::shared_ptr<TAsset> asset = entry.lock()) (*asset.*hook)();
  }
}

}  // namespace

TAssetManager* TAssetManager::Instance() { return instance; }

TAssetManager::TAssetManager() { instance = this; }

TAssetManager::~TAssetManager() {
  if (loader_) loader_->Stop();
  ReleaseAll();
  if (instance == this) instance = nullptr;
  loader_.reset();
}

void TAssetManager::RegisterCreator(std::initializer_list<TString> extensions, const Creator& creator) {
  const TMutexLock lock(lock_);
  for (const TString& extension : extensions) creators_[extension] = creator;
}

std::shared_ptr<TAsset> TAssetManager::FindAsset(const TString& name) const {
  const TMutexLock lock(lock_);
  const auto found = assets_.find(name);
  return found == assets_.end() ? nullptr : found->second.lock();
}

void TAssetManager::AddAsset(const TString& name, const std::shared_ptr<TAsset>& asset, bool alsoShortNames) {
  const TMutexLock lock(lock_);
  assets_[name] = asset;
  if (!alsoShortNames) return;
  const TString stripped = StripAssetOptions(name);
  assets_[stripped] = asset;
  if (!stripped.EndsWith("]")) assets_[stripped.View().substr(0, stripped.View().rfind('.'))] = asset;
}

int TAssetManager::RemoveAsset(const TString& name) {
  const TMutexLock lock(lock_);
  return static_cast<int>(assets_.erase(name));
}

std::shared_ptr<TAsset> TAssetManager::LoadAsset(const TString& name, bool loadNow, bool quiet) {
  std::shared_ptr<TAsset> asset = FindAsset(name);
  const bool isNew = !asset;
  if (isNew) asset = CreateAsset(name, quiet);
  if (!asset) return nullptr;
  if (loadNow) asset->EnsureLoaded();
  if (isNew) AddAsset(name, asset, true);
  const TString selector = SplitName(name).selector;
  return selector.IsEmpty() ? asset : asset->GetPart(selector);
}

std::shared_ptr<TAsset> TAssetManager::CreateAsset(const TString& name, bool quiet) const {
  const NameParts parts = SplitName(name);
  const TString fileName = ResolveAssetName(parts.base);
  if (fileName.IsEmpty()) {
    if (!quiet) {
      LogFormat(
          "TAssetManager::LoadAsset: Failed to find assetName %s with any standard extension "
          "(jpg/jp2/png/anm/xml/ogg/mod/p3d/dae)",
          name);
    }
    return nullptr;
  }
  Creator creator;
  {
    const TMutexLock lock(lock_);
    const auto found = creators_.find(ExtensionOfName(fileName));
    if (found != creators_.end()) creator = found->second;
  }
  if (!creator) {
    // A file that a name without an extension finds may be of a kind that is passed over; one named is asked for.
    // A zipped Collada archive holds its document with other files, and the game reads the document itself.
    const TString hint = ExtensionOfName(fileName) == "zae" ? "; unpack its .dae and name that" : "";
    if (!quiet && fileName == parts.base) {
      LogFormat("ERROR: %s is a kind of file that the game makes no asset of%s.", fileName, hint);
    }
    return nullptr;
  }
  return creator(fileName + parts.options);
}

TLoader& TAssetManager::Loader() {
  const TMutexLock lock(lock_);
  if (!loader_) loader_ = std::make_unique<TLoader>();
  return *loader_;
}

void TAssetManager::ServiceLoader() { Loader().ClearCompleted(); }

void TAssetManager::QueueLoad(const std::shared_ptr<TAsset>& asset, bool wait) {
  if (asset) Loader().Load(asset, wait);
}

void TAssetManager::DeferRelease(const std::shared_ptr<TAsset>& asset) {
  if (asset) Loader().DeferRelease(asset);
}

void TAssetManager::ReleaseAll() {
  CallOnEach(assets_, lock_, &TAsset::ReleaseDeviceResources);
  const TMutexLock lock(lock_);
  std::erase_if(assets_, [](const auto& entry) { return entry.second.expired(); });
}

void TAssetManager::RestoreAll() { CallOnEach(assets_, lock_, &TAsset::RestoreDeviceResources); }

}  // namespace FH50
