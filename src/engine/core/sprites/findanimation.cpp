#include "engine/core/sprites/findanimation.h"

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

std::shared_ptr<TAnimation> TProxyAnimation::FindIn(TAnimationContainer& file, const TString& objectName) const {
  return file.GetAnimation(objectName);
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
