#include "engine/core/textures/texture.h"

#include <algorithm>
#include <utility>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/surfacetexture.h"

namespace FH50 {
namespace {

bool flipWithinQuad = false;

void MirrorAxis(float& start, float& end, bool inPlace) {
  if (inPlace) {
    std::swap(start, end);
  } else {
    start = -start;
    end = -end;
  }
}

}  // namespace

std::shared_ptr<TTexture> TTexture::GetTexture(const TString& name) {
  if (const std::shared_ptr<TAsset> asset = TAssetManager::Instance()->FindAsset(name)) {
    return ClassCast<TTexture>(asset);
  }
  return TSurfaceTexture::CreateFromFile(name, /*wait=*/false);
}

std::shared_ptr<TTexture> TTexture::GetMaskedTexture(const TString& imageName, const TString& maskName) {
  return TSurfaceTexture::CreateMasked(imageName, maskName, /*wait=*/false);
}

std::shared_ptr<TTexture> TTexture::CreateTexture(int width, int height, bool alpha, TextureKind kind) {
  return TSurfaceTexture::CreateBlank(width, height, alpha, kind, /*registered=*/true, /*clear=*/true);
}

std::shared_ptr<TTexture> TTexture::Find(const TString& name) {
  return ClassCast<TTexture>(TAssetManager::Instance()->FindAsset(name));
}

std::shared_ptr<TTexture> TTexture::FromAsset(TAsset* asset) {
  return asset ? ClassCast<TTexture>(asset->shared_from_this()) : nullptr;
}

void TTexture::DrawAt(float x, float y, float alpha, float scale, float angle, uint32_t flags) {
  if (!TRenderer::Instance().IsIn2d()) return;
  TDrawSpec spec({x, y}, alpha, scale, flags);
  static const TString kFixSetting = "fixdrawsprite";
  if (GetSettingBool(kFixSetting)) spec.blendMode = BlendMode::kBlendNormal;
  spec.matrix.Rotate(angle);
  Draw(spec);
}

QuadCorners TTexture::GetQuad(const TDrawSpec& spec, UVRect* uv) {
  const bool partial = spec.flags & TDrawSpec::kUseSourceRect;
  const bool rotated = spec.flags & TDrawSpec::kSourceRotated;
  const TRect source = partial ? spec.sourceRect : GetBounds();
  if (uv) *uv = partial ? ToUVRect(source, GetWidth(), GetHeight()) : UVRect();

  TVec2 size(static_cast<float>(source.Width()), static_cast<float>(source.Height()));
  if (partial && rotated) std::swap(size.x, size.y);
  TVec2 start = spec.flags & TDrawSpec::kUseOffset ? -spec.offset : size * -0.5f;
  TVec2 end = start + size;
  const bool inPlace = flipWithinQuad || (spec.flags & TDrawSpec::kMirrorInPlace);
  if (spec.flags & TDrawSpec::kMirrorX) MirrorAxis(start.x, end.x, inPlace);
  if (spec.flags & TDrawSpec::kMirrorY) MirrorAxis(start.y, end.y, inPlace);

  const TMat3& matrix = spec.matrix;
  QuadCorners corners = {start * matrix, TVec2(end.x, start.y) * matrix, end * matrix, TVec2(start.x, end.y) * matrix};
  if (rotated) std::rotate(corners.begin(), corners.begin() + 1, corners.end());
  return corners;
}

UVRect ToUVRect(const TRect& rect, int width, int height) {
  const auto share = [](int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(std::max(whole, 1));
  };
  return {{share(rect.left, width), share(rect.top, height)}, {share(rect.right, width), share(rect.bottom, height)}};
}

void SetFlipWithinQuad(bool on) { flipWithinQuad = on; }

}  // namespace FH50
