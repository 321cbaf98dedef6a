#include "engine/core/textures/atlas/atlaspage.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/base/log.h"
#include "engine/core/math/convert.h"
#include "engine/core/textures/texture.h"

namespace FH50 {
namespace {

constexpr int kSmallestPageSide = 32;
/// The twelfth root of two.
constexpr double kGrowthFactor = 1.0594630943592953;

/// A power of two wide, and as high as the pictures' area demands.
TextureSize FirstPageSize(const std::vector<TTextureImageInfo>& images) {
  double area = 0;
  int side = 1;
  for (const TImageInfo& image : images) {
    area += static_cast<double>(image.rect.Width()) * image.rect.Height();
    side = std::max({side, image.rect.Width(), image.rect.Height()});
  }
  side = std::max(side, RoundToInt(std::sqrt(area)));
  if (side > MaxTextureSize) return {MaxTextureSize, MaxTextureSize};
  const auto width = static_cast<int>(std::bit_ceil(static_cast<unsigned>(side)));
  return {std::max(width, kSmallestPageSide),
          std::clamp(TruncateToInt(area / width), kSmallestPageSide, MaxTextureSize)};
}

void GrowSmallerSide(TextureSize& size) {
  int& side = size.width > size.height ? size.height : size.width;
  side = std::min(RoundToInt(side * kGrowthFactor), MaxTextureSize);
}

void UndoTurn(TImageInfo& image) {
  if (image.rotated) image.rect = {image.rect.top, image.rect.left, image.rect.bottom, image.rect.right};
  image.rotated = false;
}

/// Cuts `length` to `room`, with a log line that says which side of the copy was at fault.
void Limit(int& length, int room, const char* side, const TTexture& source) {
  if (length <= room) return;
  LogFormat("TTextureAtlasData::CopyPixelsRotated given bad %s rect. [%s]", side, source.GetName());
  length = room;
}

void CopyPixelsRotated(TPoint to, Image& page, const TRect& sourceRect, TTexture& source) {
  const TextureLock from(source, LockMode::kReadOnly);
  if (!from) return;
  int width = sourceRect.Width();
  int height = sourceRect.Height();
  Limit(width, source.GetWidth() - sourceRect.left, "source", source);
  Limit(height, source.GetHeight() - sourceRect.top, "source", source);
  Limit(width, page.GetHeight() - to.y, "dest", source);
  Limit(height, page.GetWidth() - to.x, "dest", source);

  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      page.Row(to.y + width - 1 - column)[to.x + row] = from.Row(sourceRect.top + row)[sourceRect.left + column];
    }
  }
}

}  // namespace

void ValidateImage(TTextureImageInfo& image) {
  const TRect bounds = image.source->GetBounds();
  const TRect& rect = image.sourceRect;
  const TRect inside = TRect::Intersection(rect, bounds);
  if (inside == rect) return;
  LogFormat("Bad TTextureInfo [%s] sourceRect[%d,%d][%d,%d] sourceTexture %d,%d", image.names.front(), rect.left,
            rect.top, rect.right, rect.bottom, bounds.right, bounds.bottom);
  image.sourceRect = inside;
}

PageLayout LayOutPage(std::vector<TTextureImageInfo>& images, bool (*giveUp)()) {
  std::vector<TImageInfo*> order;
  for (TImageInfo& image : images) order.push_back(&image);

  PageLayout layout{FirstPageSize(images)};
  for (;; GrowSmallerSide(layout.size)) {
    for (TImageInfo& image : images) UndoTurn(image);
    layout.placed = PackImages({0, 0, layout.size.width, layout.size.height}, order);
    if (layout.placed == images.size() || layout.size.height >= MaxTextureSize || giveUp()) break;
  }

  std::vector<TTextureImageInfo> ordered;
  for (TImageInfo* image : order) ordered.push_back(std::move(static_cast<TTextureImageInfo&>(*image)));
  images = std::move(ordered);
  return layout;
}

void CopyToPage(const TTextureImageInfo& image, Image& page) {
  const TRect& area = image.sourceRect;
  if (area.IsEmpty()) return;
  if (image.rotated) return CopyPixelsRotated({image.rect.left, image.rect.top}, page, area, *image.source);
  if (const TextureLock from(*image.source, LockMode::kReadOnly); from) {
    CopyPixelRows(from.From(area.left, area.top), page.GetRows().From(image.rect.left, image.rect.top), area.Width(),
                  area.Height());
  }
}

}  // namespace FH50
