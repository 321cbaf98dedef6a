#include "engine/platform/graphics/pixelconversion.h"

#include <bit>
#include <cstring>
#include <span>

#include "engine/core/base/log.h"
#include "engine/platform/graphics/textureformats.h"

namespace FH50 {
namespace {

static_assert(std::endian::native == std::endian::little, "Device pixels are little-endian words");

constexpr int kBitsPerByte = 8;
constexpr uint8_t kOpaque = 255;

// A byte and a channel's field are aligned at their top bits.
uint32_t ToField(uint8_t byte, uint32_t mask) {
  return static_cast<uint32_t>(uint64_t{byte} << std::bit_width(mask) >> kBitsPerByte) & mask;
}

uint8_t FromField(uint32_t pixel, uint32_t mask) {
  return static_cast<uint8_t>(uint64_t{pixel & mask} << kBitsPerByte >> std::bit_width(mask));
}

uint8_t* RowOf(const host::LockedPixels& locked, int y) {
  return locked.bits + static_cast<ptrdiff_t>(y) * locked.pitch;
}

size_t PixelSize(const FormatMasks& masks) { return static_cast<size_t>(masks.bitsPerPixel / kBitsPerByte); }

void PackRow(std::span<const TColor32> row, bool hasAlpha, const FormatMasks& masks, uint8_t* out) {
  for (const TColor32 colour : row) {
    const uint32_t pixel = ToField(colour.GetR(), masks.red) | ToField(colour.GetG(), masks.green) |
                           ToField(colour.GetB(), masks.blue) |
                           ToField(hasAlpha ? colour.GetA() : kOpaque, masks.alpha);
    std::memcpy(out, &pixel, PixelSize(masks));
    out += PixelSize(masks);
  }
}

void UnpackRow(const uint8_t* in, bool hasAlpha, const FormatMasks& masks, std::span<TColor32> row) {
  for (TColor32& colour : row) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, in, PixelSize(masks));
    in += PixelSize(masks);
    colour = {FromField(pixel, masks.red), FromField(pixel, masks.green), FromField(pixel, masks.blue),
              hasAlpha ? FromField(pixel, masks.alpha) : kOpaque};
  }
}

}  // namespace

bool WritePixels(const Image& image, bool hasAlpha, const host::TextureDesc& surface,
                 const host::LockedPixels& locked) {
  const FormatMasks masks = GetFormatMasks(surface.format);
  if (masks.bitsPerPixel == 0 || !image || image.GetWidth() > surface.width || image.GetHeight() > surface.height) {
    return false;
  }
  const bool sameLayout =
      surface.format == host::Format::kX8R8G8B8 || (surface.format == host::Format::kA8R8G8B8 && hasAlpha);
  const auto width = static_cast<size_t>(image.GetWidth());
  const size_t pixelSize = PixelSize(masks);
  const size_t rowSize = width * pixelSize;
  const size_t edgeSize = surface.width > image.GetWidth() ? pixelSize : 0;

  for (int y = 0; y < image.GetHeight(); ++y) {
    uint8_t* out = RowOf(locked, y);
    if (sameLayout) {
      std::memcpy(out, image.Row(y), rowSize);
    } else {
      PackRow({image.Row(y), width}, hasAlpha, masks, out);
    }
    std::memcpy(out + rowSize, out + rowSize - pixelSize, edgeSize);
  }
  if (surface.height > image.GetHeight()) {
    std::memcpy(RowOf(locked, image.GetHeight()), RowOf(locked, image.GetHeight() - 1), rowSize + edgeSize);
  }
  return true;
}

bool ExtractSurface(const host::TextureDesc& surface, const host::LockedPixels& locked, bool hasAlpha, Image& image) {
  const FormatMasks masks = GetFormatMasks(surface.format);
  if (masks.bitsPerPixel == 0) {
    LogFormat("ExtractSurface Encountered unknown format: %d", surface.format);
    return false;
  }
  for (int y = 0; y < image.GetHeight(); ++y) {
    UnpackRow(RowOf(locked, y), hasAlpha, masks, {image.Row(y), static_cast<size_t>(image.GetWidth())});
  }
  return true;
}

}  // namespace FH50
