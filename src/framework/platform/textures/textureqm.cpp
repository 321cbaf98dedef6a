#include "framework/platform/textures/textureqm.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/textures/texture.h"
#include "framework/platform/files/file.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

/// Far beyond any real picture, and small enough that sums of coordinates cannot overflow.
constexpr int kMaxCoordinate = 1 << 20;
constexpr size_t kBytesPerPixel = 4;

void LoadHitMask(mtITexture& texture, const mtCResourceFileName& name) {
  const mtCResourceFileName hitName = HitMaskNameOf(name);
  if (FileExists(hitName.GetName())) texture.SetHitCompanion(gTextureManager->LoadTexture(hitName, true));
}

}  // namespace

/// What a whole picture shares with its rectangles.
struct mtCTextureQM::Page {
  std::shared_ptr<FH50::TTexture> texture;
  int width = 0;
  int height = 0;
  bool wantsHitMask = false;
  std::vector<bool> hitMask;   ///< Row by row; empty until built.
  std::vector<uint8_t> alpha;  ///< Row by row; empty until asked for, as most pictures only take clicks.
  FH50::PixelRows lockedPixels;
  int lockCount = 0;  ///< A copy may involve several rectangles of one page, but the engine locks only once.
};

mtCTextureQM::mtCTextureQM(std::shared_ptr<FH50::TTexture> texture, bool withHitMask)
    : page_(std::make_shared<Page>()) {
  page_->wantsHitMask = withHitMask;
  if (!texture) return;
  page_->width = texture->GetWidth();
  page_->height = texture->GetHeight();
  page_->texture = std::move(texture);
  area_ = {0, 0, page_->width, page_->height};
}

mtCTextureQM::mtCTextureQM(const mtCTextureQM& page, int x, int y, int width, int height)
    : page_(page.page_), isRectangle_(true) {
  area_.left = page.GetX() + std::clamp(x, -kMaxCoordinate, kMaxCoordinate);
  area_.top = page.GetY() + std::clamp(y, -kMaxCoordinate, kMaxCoordinate);
  area_.right = area_.left + std::clamp(width, 0, kMaxCoordinate);
  area_.bottom = area_.top + std::clamp(height, 0, kMaxCoordinate);
}

bool mtCTextureQM::HasHitMask() const { return page_->wantsHitMask; }

uint8_t mtCTextureQM::HitTest(int x, int y) {
  if (!HasPixel(x, y)) return kMiss;
  BuildHitMask();
  const size_t index = static_cast<size_t>(GetY() + y) * page_->width + (GetX() + x);
  return index < page_->hitMask.size() && page_->hitMask[index] ? kHit : kMiss;
}

uint8_t mtCTextureQM::GetAlpha(int x, int y) {
  if (!HasPixel(x, y)) return 0;
  if (page_->alpha.empty()) {
    LockAs(FH50::LockMode::kReadOnly);
    if (page_->lockedPixels) {
      page_->alpha.reserve(static_cast<size_t>(page_->width) * page_->height);
      for (int row = 0; row < page_->height; ++row) {
        const FH50::TColor32* pixels = page_->lockedPixels.Row(row);
        for (int column = 0; column < page_->width; ++column) page_->alpha.push_back(pixels[column].GetA());
      }
    }
    Unlock();
  }
  const size_t index = static_cast<size_t>(GetY() + y) * page_->width + (GetX() + x);
  return index < page_->alpha.size() ? page_->alpha[index] : 0;
}

void mtCTextureQM::BuildHitMask() {
  if (!page_->hitMask.empty()) return;
  LockAs(FH50::LockMode::kReadOnly);
  if (page_->lockedPixels) {
    page_->hitMask.resize(static_cast<size_t>(page_->width) * page_->height);
    auto bit = page_->hitMask.begin();
    for (int y = 0; y < page_->height; ++y) {
      const FH50::TColor32* row = page_->lockedPixels.Row(y);
      for (int x = 0; x < page_->width; ++x) *bit++ = row[x].GetA() != 0;
    }
  }
  Unlock();
}

void mtCTextureQM::SetPixelAlpha(int x, int y, uint8_t alpha) {
  Lock();
  if (FH50::TColor32* pixel = FindPixel(x, y)) pixel->SetA(alpha);
  Unlock();
}

void mtCTextureQM::WritePixelsRGBA(std::span<const uint8_t> rgba) {
  if (isRectangle_) return;
  const size_t pixelCount = static_cast<size_t>(GetWidth()) * GetHeight();
  const size_t givenCount = std::min(pixelCount, rgba.size() / kBytesPerPixel);
  LockAs(givenCount == pixelCount ? FH50::LockMode::kWriteOnly : FH50::LockMode::kReadWrite);
  if (page_->lockedPixels) {
    for (size_t index = 0; index < givenCount; ++index) {
      const std::span<const uint8_t> bytes = rgba.subspan(index * kBytesPerPixel);
      FH50::TColor32* row = page_->lockedPixels.Row(static_cast<int>(index / GetWidth()));
      row[index % GetWidth()] = FH50::TColor32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
  }
  Unlock();
}

void mtCTextureQM::Lock() { LockAs(FH50::LockMode::kReadWrite); }

void mtCTextureQM::Unlock() {
  if (page_->lockCount == 0 || --page_->lockCount > 0) return;
  if (page_->lockedPixels) page_->texture->Unlock();
  page_->lockedPixels = {};
}

bool mtCTextureQM::IsPixelOpaque(int x, int y) const {
  const FH50::TColor32* pixel = FindPixel(x, y);
  return pixel && pixel->GetA() != 0;
}

void mtCTextureQM::CopyBlock(const std::shared_ptr<mtITexture>& destination, int offsetX, int offsetY) const {
  const FH50::TRect area = GetPresentArea();
  for (int64_t y = area.top; y < area.bottom; ++y) {
    for (int64_t x = area.left; x < area.right; ++x) {
      const FH50::TColor32* from = FindPixel(x, y);
      FH50::TColor32* to = From(*destination).FindPixel(x + GetX() + offsetX, y + GetY() + offsetY);
      if (from && to) *to = *from;
    }
  }
}

void mtCTextureQM::CopyMasked(const std::shared_ptr<mtITexture>& destination, int sourceX, int sourceY,
                              const std::shared_ptr<mtITexture>& mask) const {
  const FH50::TRect area = From(*mask).GetPresentArea();
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!mask->IsPixelOpaque(x, y)) continue;
      const FH50::TColor32* from = FindPixel(int64_t{x} + sourceX, int64_t{y} + sourceY);
      FH50::TColor32* to = From(*destination).FindPixel(x + GetX(), y + GetY());
      if (from && to) *to = *from;
    }
  }
}

const std::shared_ptr<FH50::TTexture>& mtCTextureQM::GetEngineTexture() const { return page_->texture; }

void mtCTextureQM::LockAs(FH50::LockMode mode) {
  if (page_->lockCount++ == 0 && page_->texture) page_->lockedPixels = page_->texture->Lock(mode);
}

FH50::TRect mtCTextureQM::GetPresentArea() const {
  return FH50::TRect::Intersection({0, 0, GetWidth(), GetHeight()},
                                   {-GetX(), -GetY(), page_->width - GetX(), page_->height - GetY()});
}

bool mtCTextureQM::HasPixel(int64_t x, int64_t y) const {
  const FH50::TRect area = GetPresentArea();
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

FH50::TColor32* mtCTextureQM::FindPixel(int64_t x, int64_t y) const {
  if (!page_->lockedPixels || !HasPixel(x, y)) return nullptr;
  return page_->lockedPixels.Row(static_cast<int>(GetY() + y)) + (GetX() + x);
}

std::shared_ptr<mtITexture> CreateBlankTexture(int width, int height, bool withHitMask) {
  return std::make_shared<mtCTextureQM>(FH50::TTexture::CreateTexture(width, height, true, FH50::TextureKind::kPlain),
                                        withHitMask);
}

std::shared_ptr<mtITexture> CreateTexture(const mtCResourceFileName& name, bool withHitMask) {
  std::shared_ptr<FH50::TTexture> picture = FH50::TTexture::GetTexture(name.GetName());
  if (!picture && name.GetName().HasText()) LogFormat("ERROR: the picture %s is missing", name.GetName());
  auto texture = std::make_shared<mtCTextureQM>(std::move(picture), withHitMask);
  if (withHitMask) texture->BuildHitMask();
  LoadHitMask(*texture, name);
  return texture;
}

mtCResourceFileName HitMaskNameOf(const mtCResourceFileName& picture) {
  return InsertBeforeExtension(picture.GetName(), "_hit");
}

std::shared_ptr<mtITexture> CreateSubTexture(const std::shared_ptr<mtITexture>& page, int x, int y, int width,
                                             int height) {
  return std::make_shared<mtCTextureQM>(mtCTextureQM::From(*page), x, y, width, height);
}
