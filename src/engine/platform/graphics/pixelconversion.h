#pragma once

#include "engine/core/textures/image.h"
#include "host/graphics/texture.h"

// Conversion between the engine's 32-bit ARGB and the pixel formats of the device. Without `hasAlpha` every pixel
// comes out opaque. Both functions fail for a format that `GetFormatMasks` does not know.

namespace FH50 {

/// Writes `image` into the top-left of a locked surface; false when it does not fit. On a larger surface its last
/// column and row are written once more, so that filtering at the picture's edge finds nothing foreign.
bool WritePixels(const Image& image, bool hasAlpha, const host::TextureDesc& surface, const host::LockedPixels& locked);

/// Fills `image`, which is no larger than the surface, from its top-left. The bits that a channel lacks read as 0.
bool ExtractSurface(const host::TextureDesc& surface, const host::LockedPixels& locked, bool hasAlpha, Image& image);

}  // namespace FH50
