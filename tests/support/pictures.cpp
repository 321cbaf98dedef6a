#include "support/pictures.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/system/closer.h"

namespace support {
namespace {

std::vector<uint32_t> Paint(int width, int height, const Painter& paint) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(paint(x, y));
  }
  return pixels;
}

/// The inks that print an opaque colour, in BGRA order as the painted pixels: cyan, magenta, yellow and black, each
/// from 0 for none to 255, inverted when `inverted`.
uint32_t InksOf(uint32_t argb, bool inverted) {
  const int red = argb >> 16 & 0xFF;
  const int green = argb >> 8 & 0xFF;
  const int blue = argb & 0xFF;
  const int white = std::max({red, green, blue});
  const auto ink = [&](int channel) { return white == 0 ? 0 : 255 - (channel * 255 + white / 2) / white; };
  uint32_t inks = 0;
  for (const int each : {ink(red), ink(green), ink(blue), 255 - white}) {
    inks = inks >> 8 | static_cast<uint32_t>(inverted ? 255 - each : each) << 24;
  }
  return inks;
}

}  // namespace

std::string EncodePng(int width, int height, const Painter& paint) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  EXPECT_TRUE(
      png_image_write_to_memory(&image, bytes.data(), &size, 0, Paint(width, height, paint).data(), 0, nullptr));
  return bytes.substr(0, size);
}

std::string WritePng(const std::function<void(png_structp, png_infop)>& write) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const auto append = [](png_structp self, png_bytep data, size_t size) {
    static_cast<std::string*>(png_get_io_ptr(self))->append(data, data + size);
  };
  png_set_write_fn(png, &bytes, append, [](png_structp) {});
  write(png, info);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

std::string EncodeKeyedPng(int width, int height, const Painter& paint, uint32_t key) {
  return WritePng([&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, 0, 0);
    png_color_16 colour{.red = static_cast<png_uint_16>(key >> 16 & 0xFF),
                        .green = static_cast<png_uint_16>(key >> 8 & 0xFF),
                        .blue = static_cast<png_uint_16>(key & 0xFF)};
    png_set_tRNS(png, info, nullptr, 0, &colour);
    png_write_info(png, info);
    const std::vector<uint32_t> pixels = Paint(width, height, paint);
    std::vector<png_byte> row;
    for (int y = 0; y < height; ++y) {
      row.clear();
      for (int x = 0; x < width; ++x) {
        for (const int shift : {16, 8, 0}) row.push_back(static_cast<png_byte>(pixels[y * width + x] >> shift));
      }
      png_write_row(png, row.data());
    }
  });
}

bool WriteLossyJpeg2000(const Jpeg2000Coding& coding, const Sampler& sample, const std::filesystem::path& file) {
  std::vector<opj_image_cmptparm_t> components(3);
  for (size_t i = 0; i < components.size(); ++i) {
    const auto step = static_cast<OPJ_UINT32>(i == 0 ? 1 : coding.chromaStep);
    components[i] = {.dx = step,
                     .dy = step,
                     .w = (static_cast<OPJ_UINT32>(coding.width) + step - 1) / step,
                     .h = (static_cast<OPJ_UINT32>(coding.height) + step - 1) / step,
                     .prec = static_cast<OPJ_UINT32>(coding.precision)};
  }
  const bool ycc = coding.chromaStep > 1;
  const std::unique_ptr<opj_image_t, host::Closer<opj_image_destroy>> image(
      opj_image_create(components.size(), components.data(), ycc ? OPJ_CLRSPC_SYCC : OPJ_CLRSPC_SRGB));
  if (!image) return false;
  image->x1 = coding.width;
  image->y1 = coding.height;
  for (size_t i = 0; i < components.size(); ++i) {
    const opj_image_cmptparm_t& component = components[i];
    for (OPJ_UINT32 y = 0; y < component.h; ++y) {
      for (OPJ_UINT32 x = 0; x < component.w; ++x) {
        image->comps[i].data[y * component.w + x] =
            sample(static_cast<int>(i), static_cast<int>(x * component.dx), static_cast<int>(y * component.dy));
      }
    }
  }
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.irreversible = 1;
  parameters.tcp_numlayers = 1;
  parameters.tcp_rates[0] = coding.compression;
  parameters.cp_disto_alloc = 1;
  parameters.tcp_mct = ycc || !coding.colourTransform ? 0 : 1;
  if (coding.tileSide > 0) {
    parameters.tile_size_on = OPJ_TRUE;
    parameters.cp_tdx = parameters.cp_tdy = coding.tileSide;
  }
  const std::unique_ptr<opj_codec_t, host::Closer<opj_destroy_codec>> codec(opj_create_compress(OPJ_CODEC_J2K));
  const std::unique_ptr<opj_stream_t, host::Closer<opj_stream_destroy>> stream(
      opj_stream_create_default_file_stream(file.c_str(), /*p_is_input=*/OPJ_FALSE));
  return codec && stream && opj_setup_encoder(codec.get(), &parameters, image.get()) &&
         opj_start_compress(codec.get(), image.get(), stream.get()) && opj_encode(codec.get(), stream.get()) &&
         opj_end_compress(codec.get(), stream.get());
}

std::string EncodeJpeg(int width, int height, const Painter& paint, JpegKind kind, int quality) {
  jpeg_error_mgr errors;
  jpeg_compress_struct codec;
  codec.err = jpeg_std_error(&errors);
  jpeg_create_compress(&codec);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&codec, &buffer, &size);
  codec.image_width = width;
  codec.image_height = height;
  codec.input_components = 4;
  const bool inks = kind == JpegKind::kCmyk || kind == JpegKind::kAdobeCmyk || kind == JpegKind::kYcck;
  codec.in_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, TRUE);
  if (kind == JpegKind::kGrey) jpeg_set_colorspace(&codec, JCS_GRAYSCALE);
  if (kind == JpegKind::kProgressive) jpeg_simple_progression(&codec);
  if (kind == JpegKind::kYcck) jpeg_set_colorspace(&codec, JCS_YCCK);
  // The library marks every file of inks as Adobe's.
  if (kind == JpegKind::kCmyk) codec.write_Adobe_marker = FALSE;

  std::vector<uint32_t> pixels = Paint(width, height, paint);
  if (inks) {
    for (uint32_t& pixel : pixels) pixel = InksOf(pixel, kind != JpegKind::kCmyk);
  }
  jpeg_start_compress(&codec, TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&pixels[y * width]);
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  std::string bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

int ColourDistance(uint32_t a, uint32_t b) {
  int distance = 0;
  for (const int shift : {0, 8, 16, 24}) {
    distance = std::max(distance, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  }
  return distance;
}

}  // namespace support
