#include "engine/core/assets/asset.h"

#include "engine/core/assets/assetmanager.h"

namespace FH50 {

void TAsset::RequestLoad(bool wait) {
  loadState_ = TLoadState::kNotLoaded;
  if (TAssetManager* manager = TAssetManager::Instance()) manager->QueueLoad(weak_from_this().lock(), wait);
}

bool TAsset::EnsureLoaded() {
  // Not through `Load`, which would undo a load that finishes just now.
  if (loadState_ != TLoadState::kNotLoaded) return IsLoaded();
  if (TAssetManager* manager = TAssetManager::Instance()) manager->QueueLoad(weak_from_this().lock(), true);
  return IsLoaded();
}

std::shared_ptr<TAsset> TAsset::GetPart(const TString&) { return weak_from_this().lock(); }

}  // namespace FH50
