// libpng reports errors by longjmp. The functions that call setjmp therefore own nothing: whatever needs a
// destructor lives in their callers.

#include <png.h>

#include <csetjmp>

#include "engine/core/files/file.h"
#include "engine/core/textures/codecs/imagecodecs.h"

namespace FH50 {
namespace {

constexpr int kBitsPerSample = 8;
constexpr png_uint_32 kOpaque = 255;
constexpr double kScreenGamma = 2.2;

/// Takes the place of libpng's own handler, which would print the message.
[[noreturn]] void PngErrorJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct PngReader {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, nullptr);
  png_infop info = png_create_info_struct(png);
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct PngWriter {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, nullptr);
  png_infop info = png_create_info_struct(png);
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

TFile& FileOf(png_structp png) { return *static_cast<TFile*>(png_get_io_ptr(png)); }

void ReadBytes(png_structp png, png_bytep bytes, size_t count) {
  if (FileOf(png).Read(bytes, static_cast<uint32_t>(count)) != count) png_error(png, "Read Error");
}

void WriteBytes(png_structp png, png_bytep bytes, size_t count) {
  if (!FileOf(png).WriteAll({bytes, count})) png_error(png, "Write Error");
}

void RequestEnginePixels(png_structp png, png_infop info) {
  png_set_strip_16(png);
  png_set_expand(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, kOpaque, PNG_FILLER_AFTER);
  png_set_bgr(png);
  if (double fileGamma = 0; png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, kScreenGamma, fileGamma);
}

/// The colour key of an RGB or grey picture does not count.
bool HasAlpha(png_structp png, png_infop info) {
  const int colourType = png_get_color_type(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) return png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  return (colourType & PNG_COLOR_MASK_ALPHA) != 0;
}

/// `fileName` and `largestSide` are as ReadPngImage takes them.
bool ReadPngFile(png_structp png, png_infop info, TFile& file, const TString& fileName, int largestSide, Image& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &file, ReadBytes);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!AdmitClaimedSize(fileName, width, height, largestSide)) return false;
  image = Image::Allocate(width, height);
  if (!image) return false;
  image.hasAlpha = HasAlpha(png, info);

  RequestEnginePixels(png, info);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(image.GetWidth()) * sizeof(TColor32)) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < image.GetHeight(); ++y) png_read_row(png, reinterpret_cast<png_bytep>(image.Row(y)), nullptr);
  }
  return true;
}

bool WritePngFile(png_structp png, png_infop info, TFile& file, int width, int height, const PixelRows& pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &file, WriteBytes, [](png_structp) {});
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kBitsPerSample,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  for (int y = 0; y < height; ++y) png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.Row(y)));
  png_write_end(png, info);
  return true;
}

}  // namespace

Image ReadPngImage(const TString& fileName, int largestSide) {
  TFile file;
  PngReader reader;
  Image image;
  if (!reader.info || !file.Open(fileName) ||
      !ReadPngFile(reader.png, reader.info, file, fileName, largestSide, image)) {
    return {};
  }
  return image;
}

bool WritePngImage(const TString& fileName, int width, int height, const PixelRows& pixels) {
  TFile file;
  PngWriter writer;
  return writer.info && file.Open(fileName, TFileMode::kWrite) &&
         WritePngFile(writer.png, writer.info, file, width, height, pixels) && file.Close();
}

}  // namespace FH50
