#include "floor/decoders.h"

#include <openjpeg.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <memory>

// It needs <cstdio> before it.
#include <jpeglib.h>

#include "host/system/closer.h"

namespace bench {
namespace {

constexpr size_t kBytesPerPixel = 4;

bool DecodePng(const char* path) {
  png_image image{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_BGRA;
  const auto pixels = std::make_unique_for_overwrite<png_byte[]>(kBytesPerPixel * image.width * image.height);
  return png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
}

bool DecodeJpeg(const char* path) {
  const std::unique_ptr<FILE, host::Closer<std::fclose>> file(std::fopen(path, "rb"));
  if (!file) return false;
  jpeg_error_mgr errors;
  jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_decompress(&jpeg);
  jpeg_stdio_src(&jpeg, file.get());
  jpeg_read_header(&jpeg, TRUE);
  jpeg.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&jpeg);
  const size_t pitch = kBytesPerPixel * jpeg.output_width;
  const auto pixels = std::make_unique_for_overwrite<JSAMPLE[]>(pitch * jpeg.output_height);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = &pixels[pitch * jpeg.output_scanline];
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_destroy_decompress(&jpeg);
  return true;
}

/// As the library's own decoding tool does it, with the library's default settings.
bool DecodeJpeg2000(const std::filesystem::path& file) {
  const std::unique_ptr<opj_stream_t, host::Closer<opj_stream_destroy>> stream(
      opj_stream_create_default_file_stream(file.c_str(), /*p_is_input=*/OPJ_TRUE));
  const std::unique_ptr<opj_codec_t, host::Closer<opj_destroy_codec>> codec(
      opj_create_decompress(file.extension() == ".jp2" ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!stream || !codec || !opj_setup_decoder(codec.get(), &parameters)) return false;
  opj_image_t* header = nullptr;
  const bool hasHeader = opj_read_header(stream.get(), codec.get(), &header);
  const std::unique_ptr<opj_image_t, host::Closer<opj_image_destroy>> image(header);
  return hasHeader && opj_decode(codec.get(), stream.get(), image.get()) &&
         opj_end_decompress(codec.get(), stream.get());
}

bool DecodeOgg(const char* path) {
  OggVorbis_File ogg;
  if (ov_fopen(path, &ogg) != 0) return false;
  const long framesPerSecond = ov_info(&ogg, -1)->rate;
  char samples[4096];
  long bytes = 1;
  while (bytes > 0 && ov_pcm_tell(&ogg) < framesPerSecond) {
    bytes = ov_read(&ogg, samples, sizeof samples, /*bigendianp=*/0, /*word=*/2, /*sgned=*/1, nullptr);
  }
  ov_clear(&ogg);
  return bytes >= 0;
}

}  // namespace

bool Decode(const std::filesystem::path& file) {
  if (file.extension() == ".png") return DecodePng(file.c_str());
  if (file.extension() == ".jpg") return DecodeJpeg(file.c_str());
  if (file.extension() == ".jp2" || file.extension() == ".j2k") return DecodeJpeg2000(file);
  return file.extension() != ".ogg" || DecodeOgg(file.c_str());
}

}  // namespace bench
