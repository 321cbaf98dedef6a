// libjpeg reports errors by longjmp. The functions that call setjmp therefore own nothing: whatever needs a
// destructor lives in their callers.

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// These need <cstdio> before them, and each other in this order.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/math/convert.h"
#include "engine/core/textures/codecs/imagecodecs.h"

namespace FH50 {
namespace {

constexpr size_t kBufferSize = 4096;
constexpr float kBestQuality = 100;
constexpr uint8_t kOpaque = 255;
/// Encoders write about ten scans. Each scan of a progressive picture costs a pass over all of its blocks, however few
/// bytes it takes, so that a small file of thousands would take seconds to read.
constexpr int kMostScans = 100;
constexpr size_t kBitsPerByte = 8;

/// Keeps the library's first message, which it gives of its first warning and of a fatal error, so that the line that
/// names the file can say why; sends its fatal errors to `jump`.
struct JpegErrors : jpeg_error_mgr {
  JpegErrors() {
    jpeg_std_error(this);
    output_message = [](j_common_ptr codec) {
      auto& errors = *static_cast<JpegErrors*>(codec->err);
      if (errors.message[0] == 0) codec->err->format_message(codec, errors.message);
    };
    error_exit = [](j_common_ptr codec) {
      auto& errors = *static_cast<JpegErrors*>(codec->err);
      // A fatal error is the reason, whatever warning came before it.
      errors.message[0] = 0;
      codec->err->output_message(codec);
      errors.failed = true;
      std::longjmp(errors.jump, 1);
    };
  }

  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  bool failed = false;
};

/// Stops a picture of more scans than any encoder writes, as soon as the library reaches the first scan too many.
struct ScanLimit : jpeg_progress_mgr {
  explicit ScanLimit(const TString& fileName) : fileName(fileName) {
    progress_monitor = [](j_common_ptr codec) {
      if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number <= kMostScans) return;
      LogFormat("ERROR: the picture %s has more than %d scans, more than any encoder writes",
                static_cast<ScanLimit*>(codec->progress)->fileName, kMostScans);
      std::longjmp(static_cast<JpegErrors*>(codec->err)->jump, 1);
    };
  }

  const TString& fileName;
};

/// The units of the scan whose header the library has just read, each of which may begin a restart interval: blocks
/// of its one component, or groups of blocks of all of its components.
size_t UnitsOfTheScan(const jpeg_decompress_struct& codec) {
  if (codec.comps_in_scan == 1) {
    const jpeg_component_info& info = *codec.cur_comp_info[0];
    return size_t{info.width_in_blocks} * info.height_in_blocks;
  }
  const auto units = [](size_t side, int sampling) {
    const size_t unit = size_t{DCTSIZE} * sampling;
    return (side + unit - 1) / unit;
  };
  return units(codec.image_width, codec.max_h_samp_factor) * units(codec.image_height, codec.max_v_samp_factor);
}

/// Whether the bytes after the header can hold the picture that the header claims. Every Huffman code takes at least
/// one bit, and every block of every component begins with one, so a whole picture holds at least a bit a block.
/// Without this look, a few bytes claiming a large picture cost its pixels and a pass over all of its blocks, which the
/// library fills in as it finds the data gone. An arithmetic coder may spend far less than a bit on a block, and codes
/// a plain area in no bytes at all, as the decoder reads zeros once the data ends; so the one thing that it must hold
/// is the two-byte marker between each two restart intervals of its first scan.
bool HoldsItsBlocks(const jpeg_decompress_struct& codec, const TString& fileName) {
  const size_t left = codec.src->bytes_in_buffer;
  if (codec.restart_interval > 0) {
    const size_t intervals = (UnitsOfTheScan(codec) + codec.restart_interval - 1) / codec.restart_interval;
    const size_t markers = intervals - 1;
    if (left < 2 * markers) {
      LogFormat(
          "ERROR: the picture %s claims to be %dx%d, whose first scan has %s, but the %s after its header cannot "
          "hold the %s between them",
          fileName, codec.image_width, codec.image_height, Counted(intervals, "restart interval"),
          Counted(left, "byte"), Counted(markers, "marker"));
      return false;
    }
  }
  if (codec.arith_code) return true;
  size_t blocks = 0;
  for (int component = 0; component < codec.num_components; ++component) {
    const jpeg_component_info& info = codec.comp_info[component];
    blocks += size_t{info.width_in_blocks} * info.height_in_blocks;
  }
  const size_t least = (blocks + kBitsPerByte - 1) / kBitsPerByte;
  if (left >= least) return true;
  LogFormat("ERROR: the picture %s claims to be %dx%d, whose %s %s at least %s, but only %s its header", fileName,
            codec.image_width, codec.image_height, Counted(blocks, "block"), blocks == 1 ? "takes" : "take",
            Counted(least, "byte"), Counted(left, "follows", "follow"));
  return false;
}

/// A compressor or a decompressor with its error handling.
template <typename Codec>
struct JpegSession {
  JpegSession() { codec.err = &errors; }
  ~JpegSession() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&codec)); }

  JpegErrors errors;
  Codec codec{};
};

struct JpegEngineDestination : jpeg_destination_mgr {
  JpegEngineDestination() {
    init_destination = [](j_compress_ptr codec) { WriteOut(codec, 0); };
    empty_output_buffer = [](j_compress_ptr codec) -> boolean {
      WriteOut(codec, kBufferSize);
      return TRUE;
    };
    term_destination = [](j_compress_ptr codec) { WriteOut(codec, kBufferSize - codec->dest->free_in_buffer); };
  }

  /// Writes the first `count` bytes of the buffer and frees all of it.
  static void WriteOut(j_compress_ptr codec, size_t count) {
    auto& self = *static_cast<JpegEngineDestination*>(codec->dest);
    if (count > 0 && !self.file.WriteAll({self.buffer.data(), count})) ERREXIT(codec, JERR_FILE_WRITE);
    self.next_output_byte = self.buffer.data();
    self.free_in_buffer = kBufferSize;
  }

  TFile file;
  std::array<JOCTET, kBufferSize> buffer;
};

/// Turns a row of inks as the library gives them, cyan, magenta, yellow and black in the four bytes of each pixel, into
/// colours in place. Adobe's form, which its marker declares and in which print tools write, stores each ink inverted.
void ConvertInks(TColor32* row, int width, bool inverted) {
  for (int x = 0; x < width; ++x) {
    std::array<uint8_t, 4> inks;
    std::memcpy(inks.data(), &row[x], inks.size());
    const auto light = [inverted](uint8_t ink) { return inverted ? ink : 255 - ink; };
    const int white = light(inks[3]);
    const auto channel = [&](uint8_t ink) { return static_cast<uint8_t>((light(ink) * white + 127) / 255); };
    row[x] = {channel(inks[0]), channel(inks[1]), channel(inks[2]), kOpaque};
  }
}

/// `fileName` and `largestSide` are as ReadJpegImage takes them.
bool Decompress(JpegSession<jpeg_decompress_struct>& session, const TBytes& bytes, const TString& fileName,
                int largestSide, Image& image) {
  ScanLimit scanLimit(fileName);
  if (setjmp(session.errors.jump)) return false;
  jpeg_decompress_struct& codec = session.codec;
  jpeg_create_decompress(&codec);
  codec.progress = &scanLimit;
  // This source refuses an empty file, and ends a truncated one with a warning and an end-of-image code.
  jpeg_mem_src(&codec, bytes.data(), bytes.size());
  jpeg_read_header(&codec, TRUE);
  // The library reserves the coefficients of a whole progressive picture when it starts, before any of them is read.
  if (!AdmitClaimedSize(fileName, codec.image_width, codec.image_height, largestSide)) return false;
  if (!HoldsItsBlocks(codec, fileName)) return false;
  // The library writes every row, as far as the data goes and with its own filling beyond, so clearing the pixels
  // first would only be a second pass over them, which was most of what a large picture cost beyond the library.
  image = Image::AllocateForOverwrite(codec.image_width, codec.image_height);
  if (!image) {
    LogFormat("ERROR: the picture %s cannot be read as JPEG: there is no memory for its %dx%d pixels", fileName,
              codec.image_width, codec.image_height);
    return false;
  }

  // The library turns no inks into colours, but gives them four bytes to a pixel, as it gives colours.
  const bool inks = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
  codec.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&codec);
  for (int y = 0; y < image.GetHeight(); ++y) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(image.Row(y));
    // A row not given would keep whatever the memory held. A source in memory never makes the library wait for data,
    // so it gives each row that is asked for unless it has failed in a way of its own.
    if (jpeg_read_scanlines(&codec, &row, 1) != 1) {
      LogFormat("ERROR: the picture %s gives no row %d of its %d; the library stopped decoding it there", fileName, y,
                image.GetHeight());
      return false;
    }
    if (inks) ConvertInks(image.Row(y), image.GetWidth(), codec.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&codec);
  return true;
}

bool Compress(JpegSession<jpeg_compress_struct>& session, JpegEngineDestination& destination, int quality, int width,
              int height, const PixelRows& pixels) {
  if (setjmp(session.errors.jump)) return false;
  jpeg_compress_struct& codec = session.codec;
  jpeg_create_compress(&codec);
  codec.dest = &destination;
  codec.image_width = static_cast<JDIMENSION>(width);
  codec.image_height = static_cast<JDIMENSION>(height);
  codec.input_components = sizeof(TColor32);
  codec.in_color_space = JCS_EXT_BGRA;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, /*force_baseline=*/TRUE);

  jpeg_start_compress(&codec, /*write_all_tables=*/TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.Row(y));
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  return true;
}

}  // namespace

Image ReadJpegImage(const TString& fileName, int largestSide) {
  const std::optional<TBytes> bytes = ReadWholeFile(fileName);
  if (!bytes) {
    LogFormat("ERROR: the picture %s cannot be read as JPEG: it cannot be opened", fileName);
    return {};
  }
  JpegSession<jpeg_decompress_struct> session;
  Image image;
  const JpegErrors& errors = session.errors;
  if (!Decompress(session, *bytes, fileName, largestSide, image)) {
    // The reader's own refusals are named where they are made.
    if (errors.failed) LogFormat("ERROR: the picture %s cannot be read as JPEG: %s", fileName, errors.message);
    return {};
  }
  if (errors.num_warnings > 0) {
    const TString more =
        errors.num_warnings > 1
            ? TStringFormat::Format(" (and %s)", Counted(errors.num_warnings - 1, "more warning", "more warnings"))
            : TString();
    LogFormat("Warning: the picture %s is damaged: %s%s", fileName, errors.message, more);
  }
  return image;
}

bool WriteJpegImage(const TString& fileName, float quality, int width, int height, const PixelRows& pixels) {
  JpegEngineDestination destination;
  JpegSession<jpeg_compress_struct> session;
  if (!destination.file.Open(fileName, TFileMode::kWrite)) return false;
  if (!Compress(session, destination, TruncateToInt(quality * kBestQuality), width, height, pixels)) {
    LogFormat("ERROR: the picture %s cannot be written as JPEG: %s", fileName, session.errors.message);
    return false;
  }
  return destination.file.Close();
}

}  // namespace FH50
