#include "engine/core/sprites/findanimation.h"

#include <utility>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/assetname.h"
#include "engine/core/base/log.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/sprites/keyframedanimation.h"

namespace FH50 {

std::shared_ptr<TAnimation> FindAnimation(const TString& name, bool wait) {
  const int opening = name.FindLastChar(U'<');
  const int closing = name.FindLastChar(U'>');
  if (opening == TString::kNotFound || closing < opening) return nullptr;
  const TString file = name.Substring(0, opening);
  const TString assetName = file + name.Substring(closing + 1);

  const TString resolved = ResolveAssetName(file);
  if (resolved.Contains(".xml") || resolved.Contains(".anm")) {
    return GetTimelineOfAnimatedTexture(assetName, ExtractAngleName(name), wait);
  }

  const auto container = ClassCast<TAnimationContainer>(TAssetManager::Instance()->LoadAsset(assetName, wait, true));
  if (!container) return nullptr;
  if (container->IsLoaded()) return container->GetAnimation(ExtractAngleName(name));
  return wait ? nullptr : std::make_shared<TProxyAnimation>(name, container);
}

std::shared_ptr<TKeyFramedAnimation> GetTimelineOfAnimatedTexture(const TString& textureName,
                                                                  const TString& timelineName, bool wait) {
  const std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get(textureName, wait);
  return texture ? texture->GetTimeline(timelineName) : nullptr;
}

TString ExtractAngleName(const TString& name) {
  const int opening = name.FindLastChar(U'<');
  const int closing = name.FindLastChar(U'>');
  if (opening == TString::kNotFound) return {};
  return name.Substring(opening + 1, closing > opening ? closing - opening - 1 : TString::kRest);
}

TProxyAnimation::TProxyAnimation(const TString& name, std::shared_ptr<TAnimationContainer> container)
    : TAnimation(name), container_(std::move(container)) {}

std::shared_ptr<TAnimation> TProxyAnimation::GetTarget() const {
  if (!resolved_) {
    resolved_ = container_->EnsureLoaded() ? container_->GetAnimation(ExtractAngleName(GetName())) : nullptr;
  }
  return *resolved_;
}

float TProxyAnimation::GetLength() const {
  const std::shared_ptr<TAnimation> target = GetTarget();
  return target ? target->GetLength() : 0;
}

bool TProxyAnimation::DoLoad() {
  LogMessage("TProxyAnimation::Process : TProxyAnimations should never try to load.");
  return false;
}

}  // namespace FH50
