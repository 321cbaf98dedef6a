#include "engine/core/textures/texturetracker.h"

#include "engine/core/base/settings/settings.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/textures/proxytexture.h"
#include "engine/core/textures/surfacetexture.h"

namespace FH50 {
namespace {

/// The surface texture whose memory a draw with `texture` uses, if there is one.
std::shared_ptr<TSurfaceTexture> ResolveTrackedTexture(std::shared_ptr<TTexture> texture) {
  if (auto* animation = ClassCast<TAnimatedTexture>(texture.get())) {
    texture = ClassCast<TProxyTexture>(animation->GetCurrentFrame());
  }
  const auto* proxy = ClassCast<TProxyTexture>(texture.get());
  return ClassCast<TSurfaceTexture>(proxy ? proxy->GetTarget() : texture);
}

int64_t TextureByteSize(const TSurfaceTexture& texture) { return texture.GetData().allocatedSize.GetByteSize(); }

}  // namespace

TTextureTracker& TTextureTracker::Instance() {
  static TTextureTracker tracker;
  return tracker;
}

void TTextureTracker::BeginFrame() {
  static const TString kBudgetSetting = "virtualvram";
  if (const int32_t budget = GetSetting(kBudgetSetting).ToInt(); budget != budget_) {
    budget_ = budget;
    Clear();
  }
  frameBytes_ = 0;
}

void TTextureTracker::NoteUse(const std::shared_ptr<TTexture>& texture) {
  const std::shared_ptr<TSurfaceTexture> surface = ResolveTrackedTexture(texture);
  if (!surface) return;
  const int64_t size = TextureByteSize(*surface);

  if (const auto found = index_.find(surface); found != index_.end()) {
    totalBytes_ += size - found->second->size;
    found->second->size = size;
    useList_.splice(useList_.end(), useList_, found->second);
    return;
  }
  frameBytes_ += static_cast<uint32_t>(size);
  // It would evict everything, itself included. That is every draw when there is no budget, so make no entry.
  if (size > budget_) return Clear();
  index_[surface] = useList_.insert(useList_.end(), {surface, size});
  totalBytes_ += size;
  EvictToBudget();
}

void TTextureTracker::EvictToBudget() {
  while (totalBytes_ > budget_ && !useList_.empty()) {
    totalBytes_ -= useList_.front().size;
    index_.erase(useList_.front().texture);
    useList_.pop_front();
  }
}

void TTextureTracker::Clear() {
  index_.clear();
  useList_.clear();
  totalBytes_ = 0;
}

}  // namespace FH50
