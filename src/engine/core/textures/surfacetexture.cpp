#include "engine/core/textures/surfacetexture.h"

#include <algorithm>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/threads/thread.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "engine/core/textures/texturefile.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/graphics/dxtexturedata.h"

namespace FH50 {
namespace {

bool IsMainThread() { return GetThreadIndex() == 0; }

std::shared_ptr<TSurfaceTexture> UnlessFailed(std::shared_ptr<TSurfaceTexture> texture, bool waited) {
  return waited && texture->GetLoadState() == TLoadState::kFailed ? nullptr : texture;
}

/// Other threads can find a texture from here on, so its data must be set up first.
void Register(const TString& name, const std::shared_ptr<TSurfaceTexture>& texture) {
  TAssetManager::Instance()->AddAsset(name.HasText() ? name : TextureAssetName(*texture), texture,
                                      /*alsoShortNames=*/false);
}

/// A quad that only touches the clip rectangle counts as inside.
bool LiesOutsideClipRect(const QuadCorners& corners, const TRenderer& renderer) {
  const TRect viewport = renderer.GetViewport();
  const TRect clip = renderer.GetClipRect().Moved(-viewport.left, -viewport.top);
  if (clip.right <= clip.left) return false;
  const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  return left > static_cast<float>(clip.right) || right < static_cast<float>(clip.left) ||
         top > static_cast<float>(clip.bottom) || bottom < static_cast<float>(clip.top);
}

}  // namespace

std::shared_ptr<TSurfaceTexture> TSurfaceTexture::CreateFromFile(const TString& name, bool wait) {
  if (FindTextureFile(name).IsEmpty()) return nullptr;
  if (const auto asset = TAssetManager::Instance()->FindAsset(name)) return ClassCast<TSurfaceTexture>(asset);

  const bool queued = !(name.Contains("?") && name.Contains("noqueue"));
  std::shared_ptr<TSurfaceTexture> texture = CreateSurface(name, /*registered=*/false);
  texture->data_->name = name;
  texture->data_->flags.alphaFromFile = true;
  if (queued) {
    Register(name, texture);
    texture->RequestLoad(wait);
  }
  return UnlessFailed(texture, wait);
}

std::shared_ptr<TSurfaceTexture> TSurfaceTexture::CreateMasked(const TString& imageName, const TString& maskName,
                                                               bool wait) {
  if (FindTextureFile(imageName).IsEmpty() || FindTextureFile(maskName).IsEmpty()) return nullptr;
  const TString key = imageName + "?mask=" + maskName;
  if (const auto asset = TAssetManager::Instance()->FindAsset(key)) return ClassCast<TSurfaceTexture>(asset);

  std::shared_ptr<TSurfaceTexture> texture = CreateSurface(key, /*registered=*/false);
  texture->data_->name = imageName;
  texture->data_->maskName = maskName;
  texture->data_->flags.alpha = true;
  Register(key, texture);
  if (wait) texture->EnsureLoaded();
  return UnlessFailed(texture, wait);
}

std::shared_ptr<TSurfaceTexture> TSurfaceTexture::CreateBlank(int width, int height, bool alpha, TextureKind kind,
                                                              bool registered, bool clear) {
  // No reset may come between the registration and the creation.
  const TMutexLock lock(TRenderer::Instance().GetMutex());
  std::shared_ptr<TSurfaceTexture> texture = CreateSurface({}, registered);
  texture->data_->flags = {
      .renderTarget = kind == TextureKind::kRenderTarget,
      .alpha = alpha,
      .scratch = kind == TextureKind::kScratch,
      .dynamic = kind == TextureKind::kDynamic || kind == TextureKind::kDynamicKeepPixels,
      .keepPixels = kind == TextureKind::kKeepPixels || kind == TextureKind::kDynamicKeepPixels,
  };
  if (!texture->data_->Create(width, height, clear)) return nullptr;
  texture->UpdateUVScale();
  texture->SetLoadedState();
  return texture;
}

std::shared_ptr<TSurfaceTexture> TSurfaceTexture::CreateSurface(const TString& name, bool registered) {
  auto texture = std::make_shared<TSurfaceTexture>();
  if (registered) Register(name, texture);
  return texture;
}

TSurfaceTexture::TSurfaceTexture() : data_(TPlatformData::CreateTextureData()) {}

TSurfaceTexture::~TSurfaceTexture() {
  TSurfaceTexture::Unlock();
  TAssetManager* assets = TAssetManager::Instance();
  if (assets) assets->RemoveAsset(TextureAssetName(*this));
}

void TSurfaceTexture::ReleaseDeviceResources() { data_->ReleaseDeviceObjects(); }

void TSurfaceTexture::RestoreDeviceResources() {
  const TMutexLock lock(TRenderer::Instance().GetMutex());
  if (data_->flags.scratch && data_->HasPixels()) return;
  data_->Restore();
  UpdateUVScale();
  if (!data_->flags.keepPixels && data_->name.HasText()) RequestLoad(/*wait=*/false);
}

void TSurfaceTexture::RecoverPixels() {
  if (!IsLoaded() || data_->HasPixels() || (data_->name.IsEmpty() && !data_->keptPixels)) return;
  // One that the device had no room for waits for the next reset, not for the next bind.
  if (data_->WasRefusedByDevice()) return;
  RestoreDeviceResources();
  EnsureLoaded();
}

bool TSurfaceTexture::DoLoad() {
  if (!LoadTextureData(*data_)) return false;
  const TMutexLock lock(TRenderer::Instance().GetMutex());
  UpdateUVScale();
  return true;
}

void TSurfaceTexture::UpdateUVScale() {
  uvTransform_.reset();
  const auto [width, height] = data_->size;
  const TextureSize allocated = data_->allocatedSize;
  if (allocated == data_->size) return;
  uvTransform_ = UVTransform{.scale = ToUVRect({0, 0, width, height}, allocated.width, allocated.height).max};
}

void TSurfaceTexture::Draw(const TDrawSpec& spec) {
  TRenderer& renderer = TRenderer::Instance();
  // A texture that the device could not make has its size but nothing to show.
  if (!EnsureLoaded() || !renderer.IsIn2d() || data_->flags.scratch || data_->WasRefusedByDevice()) return;

  UVRect uv;
  const QuadCorners corners = GetQuad(spec, &uv);
  static const bool cullInSoftware = GetSettingBool("softwaretextureculling");
  if (cullInSoftware && LiesOutsideClipRect(corners, renderer)) return;
  const QuadVertices quad = BuildQuadVertices(corners, uv, spec.alpha, spec.colour);

  T2dEffect& effect = *renderer.Get2dEffect();
  if (effect.GetTexture().get() != this) effect.SetTexture(FromAsset(this));
  const BlendMode effectMode = effect.GetBlendMode();
  const bool ownMode = spec.blendMode != BlendMode::kUnspecified;
  if (ownMode) effect.SetBlendMode(spec.blendMode);
  renderer.DrawVertices(Primitive::kTriangleFan, TVertexArrayRef::FromType2(quad.data(), quad.size()));
  if (ownMode) effect.SetBlendMode(effectMode);
}

void TSurfaceTexture::CopyTo(int x, int y, const TRect* sourceRect, const std::shared_ptr<TTexture>& destination) {
  if (!ClassCast<TSurfaceTexture>(destination.get())) return;
  const TRect source = sourceRect ? TRect::Intersection(*sourceRect, GetBounds()) : GetBounds();
  if (source.IsEmpty()) return;
  const TRect wanted = TRect(0, 0, source.Width(), source.Height()).Moved(x, y);
  const TRect landing = TRect::Intersection(wanted, destination->GetBounds());
  if (landing.IsEmpty()) return;

  TRenderer& renderer = TRenderer::Instance();
  const TMutexLock lock(renderer.GetMutex());
  if (IsMainThread() && renderer.IsDrawing()) return;
  data_->CopyTo(landing.left, landing.top, landing.Moved(source.left - x, source.top - y), *destination);
}

PixelRows TSurfaceTexture::Lock(LockMode mode) {
  if (IsMainThread()) EnsureLoaded();
  if (IsRenderTarget() && mode != LockMode::kReadOnly) return {};

  TMutex& mutex = TRenderer::Instance().GetMutex();
  mutex.Lock();
  const PixelRows pixels = locked_ ? PixelRows() : data_->Lock(mode);
  if (pixels) {
    locked_ = true;
  } else {
    mutex.Unlock();
  }
  return pixels;
}

void TSurfaceTexture::Unlock() {
  if (!locked_) return;
  locked_ = false;
  data_->Unlock();
  TRenderer::Instance().GetMutex().Unlock();
}

bool TSurfaceTexture::IsLocked() const { return locked_; }

void TSurfaceTexture::Clear() {
  const TextureSize allocated = GetAllocatedSize();
  if (IsRenderTarget()) {
    TRenderer::Instance().FillRect({0, 0, allocated.width, allocated.height}, TColor(), FromAsset(this));
  } else {
    data_->Clear();
  }
}

bool TSurfaceTexture::Save(const TString& fileName, float quality) {
  const ImageFormat format = ImageFormatOf(fileName);
  if (format != ImageFormat::kJpeg && format != ImageFormat::kPng) {
    LogMessage("TSurfaceTexture::Save only supports .jpg and .png files");
    return false;
  }
  const int width = GetWidth();
  const int height = GetHeight();
  const TextureLock pixels(*this, LockMode::kReadOnly);
  if (!pixels) return false;
  return format == ImageFormat::kJpeg ? WriteJpegImage(fileName, quality, width, height, pixels)
                                      : WritePngImage(fileName, width, height, pixels);
}

int TSurfaceTexture::GetWidth() {
  EnsureLoaded();
  return data_->size.width;
}

int TSurfaceTexture::GetHeight() {
  EnsureLoaded();
  return data_->size.height;
}

TextureSize TSurfaceTexture::GetAllocatedSize() {
  EnsureLoaded();
  return data_->allocatedSize;
}

bool TSurfaceTexture::HasAlpha() {
  EnsureLoaded();
  return data_->flags.alpha;
}

bool TSurfaceTexture::IsCpuOnly() {
  EnsureLoaded();
  return data_->flags.scratch;
}

TString TSurfaceTexture::GetName() const { return data_->name; }
bool TSurfaceTexture::IsRenderTarget() const { return data_->flags.renderTarget; }
bool TSurfaceTexture::IsNoRotate() const { return data_->flags.noRotate; }
std::optional<UVTransform> TSurfaceTexture::GetUVTransform() const { return uvTransform_; }

TString TextureAssetName(const TTexture& texture) {
  return TStringFormat::Format("%x:tex:r", reinterpret_cast<uintptr_t>(&texture));
}

}  // namespace FH50
