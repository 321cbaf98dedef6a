#include "engine/platform/graphics/dxtexturedata.h"

#include <algorithm>
#include <bit>

#include "engine/core/assets/loader.h"
#include "engine/core/base/log.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/proxytexture.h"
#include "engine/core/textures/surfacetexture.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/pixelconversion.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "engine/platform/graphics/textureformats.h"
#include "host/graphics/device.h"

namespace FH50 {
namespace {

constexpr int kSmallestPowerOfTwo = 2;
/// No device makes a texture with a longer side, and rounding one up could overflow.
constexpr int kAbsurdSide = 1 << 24;

TMutex& RendererMutex() { return TRenderer::Instance().GetMutex(); }

int RoundUpToPowerOfTwo(int side) {
  return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(side, kSmallestPowerOfTwo))));
}

TextureSize RoundForDevice(TextureSize size) {
  if (TRendererImpl::RequiresPowerOfTwoTextures()) {
    size = {RoundUpToPowerOfTwo(size.width), RoundUpToPowerOfTwo(size.height)};
  }
  if (TRendererImpl::RequiresSquareTextures()) size.width = size.height = std::max(size.width, size.height);
  return size;
}

host::Format FormatFor(const TextureFlags& flags) {
  const TextureFormats formats = GetTextureFormats();
  if (flags.renderTarget) return formats.renderTarget;
  return flags.alpha ? formats.alpha : formats.opaque;
}

host::TextureKind KindFor(const TextureFlags& flags) {
  if (flags.scratch) return host::TextureKind::kScratch;
  if (flags.renderTarget) return host::TextureKind::kRenderTarget;
  return flags.dynamic ? host::TextureKind::kDynamic : host::TextureKind::kManaged;
}

std::optional<host::LockMode> ToDeviceMode(LockMode mode) {
  switch (mode) {
    case LockMode::kReadWrite: return host::LockMode::kReadWrite;
    case LockMode::kReadOnly: return host::LockMode::kRead;
    case LockMode::kWriteOnly: return host::LockMode::kWrite;
  }
  return std::nullopt;
}

bool UploadPixels(host::Texture& texture, const Image& image, bool hasAlpha) {
  host::LockedPixels locked;
  if (!CheckDeviceCall(texture.Lock(host::LockMode::kWrite, locked))) return false;
  const bool written = WritePixels(image, hasAlpha, texture.Desc(), locked);
  CheckDeviceCall(texture.Unlock());
  return written;
}

}  // namespace

TDxTextureData::~TDxTextureData() { SetAllocatedSize({}); }

bool TDxTextureData::Create(int width, int height, bool clear) {
  if (std::min(width, height) < 0 || std::max(width, height) > kAbsurdSide) return false;
  const TMutexLock lock(RendererMutex());
  texture_.reset();
  size = {width, height};
  SetAllocatedSize(flags.scratch ? size : RoundForDevice(size));

  if (!GetD3D9Device() || (!flags.scratch && !TRendererImpl::Instance()->IsDeviceReady())) return true;
  creationRefused_ = !CreateDxTexture();
  if (creationRefused_) return false;
  if (clear) Clear();
  return true;
}

void TDxTextureData::SetAllocatedSize(TextureSize newSize) {
  if (TRendererImpl* renderer = TRendererImpl::Instance()) {
    renderer->AdjustTextureMemory(newSize.GetByteSize() - allocatedSize.GetByteSize());
  }
  allocatedSize = newSize;
}

bool TDxTextureData::CreateDxTexture() {
  const host::TextureDesc desc{allocatedSize.width, allocatedSize.height, FormatFor(flags), KindFor(flags),
                               flags.mipmaps};
  return CheckDeviceCall(GetD3D9Device()->CreateTexture(desc, texture_));
}

void TDxTextureData::ReleaseDeviceObjects() {
  if (!TRendererImpl::Instance()) return texture_.reset();
  const TMutexLock lock(RendererMutex());
  if (flags.scratch) return;
  // No file can bring back what was written into a blank texture.
  if (texture_ && name.IsEmpty() && !flags.renderTarget && !keptPixels) KeepPixels();
  texture_.reset();
}

void TDxTextureData::KeepPixels() {
  const PixelRows pixels = Lock(LockMode::kReadOnly);
  if (!pixels) return;
  keptPixels = Image::Allocate(size.width, size.height);
  CopyPixelRows(pixels, keptPixels.GetRows(), keptPixels.GetWidth(), keptPixels.GetHeight());
  Unlock();
}

void TDxTextureData::Restore() {
  if (name.HasText() && !flags.keepPixels) return;
  if (!texture_ && !Create(size.width, size.height, /*clear=*/true)) {
    LogFormat("TDxTextureData::Restore: Failed to restore %dx%d texture (%d,%d)", size.width, size.height,
              allocatedSize.width, allocatedSize.height);
    TRenderer::Instance().SetOption("failure", "texture:create");
    return;
  }
  // A blank texture's copy would go stale; it makes a new one at the next loss.
  if (keptPixels && SetPixels(keptPixels) && name.IsEmpty()) keptPixels = {};
}

bool TDxTextureData::SetPixels(const Image& image) {
  const TMutexLock lock(RendererMutex());
  uploadRefused_ =
      !texture_ || (!flags.scratch && TLoader::IsInterrupted()) || !UploadPixels(*texture_, image, flags.alpha);
  return !uploadRefused_;
}

void TDxTextureData::CopyTo(int x, int y, const TRect& sourceRect, TTexture& destination) {
  const TMutexLock lock(RendererMutex());
  if (TLoader::IsInterrupted()) return;
  const PixelRows source = Lock(LockMode::kReadOnly);
  if (!source) return;
  if (const TextureLock target(destination, LockMode::kReadWrite); target) {
    CopyPixelRows(source.From(sourceRect.left, sourceRect.top), target.From(x, y), sourceRect.Width(),
                  sourceRect.Height());
  }
  Unlock();
}

void TDxTextureData::Clear() {
  const TMutexLock lock(RendererMutex());
  if (!texture_ || flags.renderTarget || TLoader::IsInterrupted()) return;
  const PixelRows pixels = Lock(LockMode::kWriteOnly);
  if (!pixels) return LogMessage("TDxTextureData::Clear failed to lock");
  for (int y = 0; y < size.height; ++y) std::fill_n(pixels.Row(y), size.width, TColor32());
  Unlock();
}

PixelRows TDxTextureData::Lock(LockMode mode) {
  if (flags.renderTarget) {
    if (TLoader::IsInterrupted()) return {};
    mode = LockMode::kReadOnly;
  }
  const std::optional<host::LockMode> deviceMode = ToDeviceMode(mode);
  host::LockedPixels locked;
  if (!texture_ || converted_ || !deviceMode || !CheckDeviceCall(texture_->Lock(*deviceMode, locked))) return {};
  readOnlyLock_ = mode == LockMode::kReadOnly;

  const host::TextureDesc& desc = texture_->Desc();
  if (desc.format == host::Format::kA8R8G8B8) {
    return {reinterpret_cast<TColor32*>(locked.bits), locked.pitch / int{sizeof(TColor32)}};
  }
  converted_ = Image::Allocate(desc.width, desc.height);
  if (mode != LockMode::kWriteOnly && !ExtractSurface(desc, locked, flags.alpha, converted_)) converted_ = {};
  CheckDeviceCall(texture_->Unlock());
  return converted_.GetRows();
}

void TDxTextureData::Unlock() {
  if (converted_) {
    if (!readOnlyLock_) SetPixels(converted_);
    converted_ = {};
  } else if (texture_) {
    CheckDeviceCall(texture_->Unlock());
  }
}

void TDxTextureData::PreLoad() {
  const TMutexLock lock(RendererMutex());
  if (texture_) texture_->Preload();
}

TDxTextureData* GetDxTextureData(TTexture* texture) {
  const auto* surface = ClassCast<TSurfaceTexture>(texture);
  return surface ? static_cast<TDxTextureData*>(&surface->GetData()) : nullptr;
}

std::shared_ptr<host::Texture> GetDeviceTexture(TTexture* texture) {
  if (const auto* proxy = ClassCast<TProxyTexture>(texture)) texture = proxy->GetTarget().get();
  const TDxTextureData* data = GetDxTextureData(texture);
  return data ? data->GetSurface() : nullptr;
}

}  // namespace FH50
