#include "engine/platform/graphics/textureformats.h"

#include <mutex>
#include <span>

#include "engine/platform/device/devicestate.h"

namespace FH50 {
namespace {

using host::Format;

// Best first.
constexpr Format kAlphaFormats[] = {Format::kA8R8G8B8, Format::kA8B8G8R8,    Format::kA1R5G5B5,   Format::kA4R4G4B4,
                                    Format::kA8R3G3B2, Format::kA2B10G10R10, Format::kA2R10G10B10};
constexpr Format kOpaqueFormats[] = {Format::kX8R8G8B8, Format::kX8B8G8R8, Format::kR8G8B8,
                                     Format::kR5G6B5,   Format::kX1R5G5B5, Format::kX4R4G4B4};

std::mutex choiceMutex;
TextureFormats choice;

}  // namespace

bool ChooseTextureFormats(int adapterOrdinal, host::DeviceType deviceType, Format adapterFormat) {
  const host::Adapter* adapter = GetAdapter(adapterOrdinal);
  const auto firstSupported = [&](std::span<const Format> candidates, host::FormatUse use) {
    for (const Format format : candidates) {
      if (adapter && adapter->SupportsFormat(deviceType, adapterFormat, use, format)) return format;
    }
    return Format::kUnknown;
  };

  const std::lock_guard lock(choiceMutex);
  choice = {.alpha = firstSupported(kAlphaFormats, host::FormatUse::kTexture),
            .renderTarget = firstSupported(kAlphaFormats, host::FormatUse::kRenderTarget),
            .opaque = firstSupported(kOpaqueFormats, host::FormatUse::kTexture)};
  return choice.alpha != Format::kUnknown && choice.renderTarget != Format::kUnknown &&
         choice.opaque != Format::kUnknown;
}

TextureFormats GetTextureFormats() {
  const std::lock_guard lock(choiceMutex);
  return choice;
}

FormatMasks GetFormatMasks(Format format) {
  switch (format) {
    case Format::kA8R8G8B8: return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    case Format::kX8R8G8B8: return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    case Format::kA8B8G8R8: return {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    case Format::kX8B8G8R8: return {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0};
    case Format::kA2R10G10B10: return {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
    case Format::kA2B10G10R10: return {32, 0x000003FF, 0x000FFC00, 0x3FF00000, 0xC0000000};
    case Format::kR8G8B8: return {24, 0xFF0000, 0x00FF00, 0x0000FF, 0};
    case Format::kR5G6B5: return {16, 0xF800, 0x07E0, 0x001F, 0};
    case Format::kA1R5G5B5: return {16, 0x7C00, 0x03E0, 0x001F, 0x8000};
    case Format::kX1R5G5B5: return {16, 0x7C00, 0x03E0, 0x001F, 0};
    case Format::kA4R4G4B4: return {16, 0x0F00, 0x00F0, 0x000F, 0xF000};
    case Format::kX4R4G4B4: return {16, 0x0F00, 0x00F0, 0x000F, 0};
    default: return {};
  }
}

}  // namespace FH50
