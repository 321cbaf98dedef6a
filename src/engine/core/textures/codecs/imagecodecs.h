#pragma once

#include "engine/core/base/string.h"
#include "engine/core/textures/image.h"

// Reading and writing picture files through the engine's file system. Any thread may call these.
// A reader returns an image without pixels when it fails. It refuses a picture with a side longer than `largestSide`
// as soon as the header claims one, before it reserves any memory for it.

namespace FH50 {

/// Logs why it fails, with the file's name, and the first of the library's warnings with how many more there were.
Image ReadPngImage(const TString& fileName, int largestSide = MaxTextureSize);

/// The most memory that the PNG library may hold while it reads one picture; a picture that would make it take more is
/// refused.
constexpr int64_t kPngLibraryBudget = int64_t{64} << 20;
/// The most memory that the PNG library held or asked for at once, refused or not, in the last reading of a PNG picture
/// on this thread.
int64_t LastPngLibraryClaim();

/// A file that is cut short decodes as far as it goes. The library's messages are logged.
Image ReadJpegImage(const TString& fileName, int largestSide = MaxTextureSize);

/// Reads a JP2 container or a bare code stream. Samples of any precision are scaled to the full range of a byte.
Image ReadJpeg2000Image(const TString& fileName, int largestSide = MaxTextureSize);

/// Writes 8-bit RGB with alpha.
bool WritePngImage(const TString& fileName, int width, int height, const PixelRows& pixels);

/// `quality` runs from 0 to 1.
bool WriteJpegImage(const TString& fileName, float quality, int width, int height, const PixelRows& pixels);

}  // namespace FH50
