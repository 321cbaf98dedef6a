#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace support {

/// Gives the 0xAARRGGBB of each pixel of a picture.
using Painter = std::function<uint32_t(int x, int y)>;

inline Painter Solid(uint32_t argb) {
  return [argb](int /*x*/, int /*y*/) { return argb; };
}

/// Opaque, and different at every pixel of a picture of up to 256 by 256.
inline uint32_t Coordinates(int x, int y) { return 0xFF000080 | (x & 0xFF) << 16 | (y & 0xFF) << 8; }

/// The bytes of a PNG file with an alpha channel.
std::string EncodePng(int width, int height, const Painter& paint);

/// The bytes of a PNG file that `write` makes through the library's own writer, for formats that EncodePng cannot
/// give: it sets the header and the chunks and writes the rows; the file is opened and ended here.
std::string WritePng(const std::function<void(png_structp, png_infop)>& write);

/// The bytes of an RGB PNG file without an alpha channel, whose transparency chunk makes the pixels of the colour `key`
/// (0xRRGGBB) transparent.
std::string EncodeKeyedPng(int width, int height, const Painter& paint, uint32_t key);

/// How a lossy JPEG 2000 code stream of three components is written, as outside encoders often write them.
struct Jpeg2000Coding {
  int width = 0;
  int height = 0;
  int precision = 8;
  /// Of the second and third components, in both directions; above 1 the picture is luma and chroma.
  int chromaStep = 1;
  /// The side of the square tiles, or 0 for one tile of the whole picture.
  int tileSide = 0;
  /// The ratio that the one quality layer is compressed to.
  float compression = 10;
  bool colourTransform = true;
};

/// Gives the sample of a component at a point of the picture.
using Sampler = std::function<int(int component, int x, int y)>;

/// Writes a picture in the 9-7 wavelet with the library itself into `file`. False when the library cannot.
bool WriteLossyJpeg2000(const Jpeg2000Coding& coding, const Sampler& sample, const std::filesystem::path& file);

/// The ink kinds hold the painted colours as cyan, magenta, yellow and black: as they are without an Adobe marker, and
/// inverted with one, in four components or as luma, chroma and black, as print tools write them.
enum class JpegKind { kBaseline, kProgressive, kGrey, kCmyk, kAdobeCmyk, kYcck };

/// The bytes of a JPEG file, of the best quality unless `quality` (1 to 100) says otherwise.
std::string EncodeJpeg(int width, int height, const Painter& paint, JpegKind kind = JpegKind::kBaseline,
                       int quality = 100);

/// The largest difference between two colours in any of their four channels.
int ColourDistance(uint32_t a, uint32_t b);

}  // namespace support
