#pragma once

#include <cstdint>

#include "host/graphics/adapter.h"

namespace FH50 {

/// The pixel formats in which textures are made.
struct TextureFormats {
  host::Format alpha = host::Format::kUnknown;
  host::Format renderTarget = host::Format::kUnknown;
  host::Format opaque = host::Format::kUnknown;
};

/// Chooses the best formats that the adapter of this ordinal supports, for all textures made from now on.
/// False when one of the three uses has none, which makes the device unacceptable.
bool ChooseTextureFormats(int adapterOrdinal, host::DeviceType deviceType, host::Format adapterFormat);

/// The last choice. Any thread may ask.
TextureFormats GetTextureFormats();

/// Where a format keeps its channels in a pixel. A channel that it lacks has the mask 0.
struct FormatMasks {
  int bitsPerPixel = 0;  ///< 0 for a format that the engine cannot convert.
  uint32_t red = 0;
  uint32_t green = 0;
  uint32_t blue = 0;
  uint32_t alpha = 0;
};

FormatMasks GetFormatMasks(host::Format format);

}  // namespace FH50
