#include "engine/core/textures/proxytexture.h"

#include "engine/core/assets/assetmanager.h"
#include "engine/core/textures/surfacetexture.h"

namespace FH50 {

std::shared_ptr<TProxyTexture> TProxyTexture::Create(const TString& name, const TRect& rect,
                                                     const std::shared_ptr<TTexture>& target, bool rotated) {
  auto* surface = ClassCast<TSurfaceTexture>(target.get());
  if (!surface) return nullptr;
  const TextureSize page = surface->GetAllocatedSize();
  const UVRect uv = ToUVRect(rect, page.width, page.height);

  std::shared_ptr<TProxyTexture> proxy(new TProxyTexture());
  proxy->target_ = target;
  proxy->rect_ = rect;
  proxy->uvTransform_ = {uv.min, uv.max - uv.min, rotated};
  proxy->noRotate_ = name.Contains("?") && name.Contains("norotate");
  proxy->name_ = name;
  proxy->SetLoadedState();
  TAssetManager::Instance()->AddAsset(name, proxy, /*alsoShortNames=*/true);
  return proxy;
}

void TProxyTexture::Draw(const TDrawSpec& spec) {
  TDrawSpec onTarget = spec;
  onTarget.sourceRect =
      spec.flags & TDrawSpec::kUseSourceRect ? AsStored(spec.sourceRect).Moved(rect_.left, rect_.top) : rect_;
  onTarget.flags |= TDrawSpec::kUseSourceRect | (IsRotated() ? TDrawSpec::kSourceRotated : 0);
  target_->Draw(onTarget);
}

QuadCorners TProxyTexture::GetQuad(const TDrawSpec& spec, UVRect* uv) {
  if (!IsRotated()) return TTexture::GetQuad(spec, uv);
  TDrawSpec stored = spec;
  stored.sourceRect = AsStored(spec.flags & TDrawSpec::kUseSourceRect ? spec.sourceRect : GetBounds());
  stored.flags |= TDrawSpec::kUseSourceRect | TDrawSpec::kSourceRotated;
  if (uv) *uv = ToUVRect(stored.sourceRect, rect_.Width(), rect_.Height());
  return TTexture::GetQuad(stored);
}

int TProxyTexture::GetWidth() { return IsRotated() ? rect_.Height() : rect_.Width(); }
int TProxyTexture::GetHeight() { return IsRotated() ? rect_.Width() : rect_.Height(); }

/// Where a rectangle of the upright picture lies within `rect_`.
TRect TProxyTexture::AsStored(const TRect& rect) const {
  if (!IsRotated()) return rect;
  const int width = rect_.Height();
  return {rect.top, width - rect.right, rect.bottom, width - rect.left};
}

}  // namespace FH50
