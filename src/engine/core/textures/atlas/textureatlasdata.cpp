#include "engine/core/textures/atlas/textureatlasdata.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/assetname.h"
#include "engine/core/assets/loader.h"
#include "engine/core/base/log.h"
#include "engine/core/render/renderer.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/textures/proxytexture.h"
#include "engine/core/textures/surfacetexture.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/graphics/rendererimpl.h"

namespace FH50 {
namespace {

/// The options that make a picture a source of pixels. Its proxy is registered without them.
constexpr char kSourceOptions[] = "slow,proxyload";
constexpr char kAnimationOptions[] = "slow,alpha,proxyload,keepsurface";
constexpr uint32_t kRetryMilliseconds = 1;

/// On the loader thread a request would wait in the queue behind the atlas itself.
bool LoadOnThisThread(TAsset& asset) {
  if (!asset.IsLoaded() && asset.DoLoad()) asset.SetLoadedState();
  return asset.IsLoaded();
}

int WorkUnitsFor(const TAsset& asset) { return asset.IsLoaded() ? 1 : 2; }

TTextureImageInfo MakeImage(const TString& name, const std::shared_ptr<TTexture>& source, const TRect& sourceRect,
                            bool noRotate) {
  TTextureImageInfo image;
  image.rect = {0, 0, sourceRect.Width(), sourceRect.Height()};
  image.noRotate = noRotate;
  image.source = source;
  image.sourceRect = sourceRect;
  image.names = {name};
  ValidateImage(image);
  return image;
}

}  // namespace

void TTextureAtlasData::AddImage(const TString& name) {
  if (const auto animation = TAnimatedTexture::Get(AddAssetOptions(name, kAnimationOptions))) {
    workTotal_ += WorkUnitsFor(*animation);
    animations_.push_back(animation);
  } else if (const auto texture = TTexture::GetTexture(AddAssetOptions(name, kSourceOptions))) {
    workTotal_ += WorkUnitsFor(*texture);
    textures_.push_back(texture);
  }
}

void TTextureAtlasData::LoadSources() {
  for (const auto& texture : textures_) texture->EnsureLoaded();
  for (const auto& animation : animations_) animation->EnsureLoaded();
}

bool TTextureAtlasData::Process() {
  const TMutexLock lock(lock_);
  BuildTextures();
  while (!AbortRequested() && !images_.empty()) {
    BuildPage();
    AddWorkDone(2, /*reserve=*/3);
  }
  if (AbortRequested()) {
    LogMessage("TTextureAtlasData::Process: Error! Aborting the build!");
    return false;
  }

  for (const auto& animation : std::exchange(animations_, {})) {
    if (animation->IsLoaded()) animation->CollectFrameTextures();
    keptAnimations_.push_back(animation);
    if (AbortRequested()) return false;
  }
  workDone_ = workTotal_.load();
  return true;
}

float TTextureAtlasData::GetProgress() const {
  const int done = workDone_;
  const int total = workTotal_;
  return total > 0 ? std::min(static_cast<float>(done) / static_cast<float>(total), 1.0f) : 0;
}

void TTextureAtlasData::ForEachPage(void (TAsset::*hook)()) {
  // The asset manager may outlive the renderer, and with the renderer gone nothing is being built.
  std::optional<TMutexLock> lock;
  if (TRendererImpl::Instance()) lock.emplace(TRenderer::Instance().GetMutex());
  for (const auto& page : pages_) (*page.*hook)();
}

bool TTextureAtlasData::AbortRequested() {
  const TLoader* loader = TLoader::Instance();
  return !loader || loader->IsStopRequested();
}

void TTextureAtlasData::BuildTextures() {
  for (const auto& texture : std::exchange(textures_, {})) {
    LoadOnThisThread(*texture);
    images_.push_back(MakeImage(texture->GetName(), texture, texture->GetBounds(), texture->IsNoRotate()));
    if (AbortRequested()) return LogMessage("TTextureAtlasData::BuildTextures: Aborting the build!");
  }
  for (const auto& animation : animations_) {
    if (LoadOnThisThread(*animation)) GatherFrames(*animation);
    AddWorkDone(1, /*reserve=*/2);
    if (AbortRequested()) return LogMessage("TTextureAtlasData::BuildTextures: Aborting the build (second loop)!");
  }
}

void TTextureAtlasData::GatherFrames(TAnimatedTexture& animation) {
  const std::shared_ptr<TTexture> sheet = animation.GetSheet();
  // Without a sheet its frames lie in another atlas already.
  if (!sheet) return;
  const int frameCount = animation.GetFrameCount();
  workTotal_ += frameCount - 1;

  const auto firstOwn = static_cast<ptrdiff_t>(images_.size());
  for (int frame = 0; frame < frameCount; ++frame) {
    TTextureImageInfo image =
        MakeImage(animation.GetFrameName(frame), sheet, animation.GetFrameRect(frame), animation.IsNoRotate());
    const auto twin = std::find_if(images_.begin() + firstOwn, images_.end(), [&](const TTextureImageInfo& other) {
      return other.sourceRect == image.sourceRect;
    });
    if (twin == images_.end()) {
      images_.push_back(std::move(image));
    } else {
      twin->names.push_back(image.names.front());
    }
  }
  if (!animation.KeepsSurface()) {
    TAssetManager::Instance()->DeferRelease(sheet);
    animation.ReleaseSheet();
  }
}

void TTextureAtlasData::BuildPage() {
  std::erase_if(images_, [](const TTextureImageInfo& image) { return image.rect.IsEmpty(); });
  if (images_.empty()) return;
  const PageLayout layout = LayOutPage(images_, AbortRequested);
  if (AbortRequested()) return;
  if (layout.placed == 0) {
    for (const TTextureImageInfo& image : std::exchange(images_, {})) {
      LogFormat("TTextureAtlasData::BuildPage: [%s] is too large for a page: %d x %d", image.names.front(),
                image.rect.Width(), image.rect.Height());
    }
    return;
  }
  AddWorkDone(1, /*reserve=*/2);

  // The page is put together in memory, where nothing that befalls the device meanwhile can harm it.
  const std::span<const TTextureImageInfo> placed(images_.data(), layout.placed);
  Image pixels = Image::Allocate(layout.size.width, layout.size.height);
  if (!pixels) return TPlatform::Sleep(kRetryMilliseconds);
  for (const TTextureImageInfo& image : placed) {
    CopyToPage(image, pixels);
    AddWorkDone(1, /*reserve=*/1);
    if (AbortRequested()) return;
  }

  const std::shared_ptr<TTexture> page = CreatePage(std::move(pixels));
  if (!page) return;
  for (const TTextureImageInfo& image : placed) Publish(image, page);
  images_.erase(images_.begin(), images_.begin() + std::ssize(placed));
}

/// Tries until it succeeds or the build is aborted. A page that cannot be filled now keeps the pixels until it can.
std::shared_ptr<TTexture> TTextureAtlasData::CreatePage(Image pixels) {
  for (; !AbortRequested(); TPlatform::Sleep(kRetryMilliseconds)) {
    const TMutexLock lock(TRenderer::Instance().GetMutex());
    if (const auto page = TSurfaceTexture::CreateBlank(pixels.GetWidth(), pixels.GetHeight(), /*alpha=*/true,
                                                       TextureKind::kPlain, /*registered=*/false, /*clear=*/false)) {
      page->GetData().keptPixels = std::move(pixels);
      page->GetData().Restore();
      return pages_.emplace_back(page);
    }
  }
  return nullptr;
}

void TTextureAtlasData::Publish(const TTextureImageInfo& image, const std::shared_ptr<TTexture>& page) {
  for (const TString& name : image.names) {
    proxies_.push_back(
        TProxyTexture::Create(SubtractAssetOptions(name, kSourceOptions), image.rect, page, image.rotated));
  }
}

/// The total is an estimate, so each step leaves the last `reserve` units to those that follow it.
void TTextureAtlasData::AddWorkDone(int units, int reserve) {
  if (workDone_ < workTotal_ - reserve) workDone_ += units;
}

}  // namespace FH50
