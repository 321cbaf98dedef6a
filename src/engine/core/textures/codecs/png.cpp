// libpng reports errors by longjmp. The functions that call setjmp therefore own nothing: whatever needs a
// destructor lives in their callers.

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/textures/codecs/imagecodecs.h"

namespace FH50 {
namespace {

constexpr int kBitsPerSample = 8;
constexpr png_uint_32 kOpaque = 255;
constexpr double kScreenGamma = 2.2;
/// Its length and its type.
constexpr size_t kChunkHeadBytes = 8;
constexpr int64_t kChunkChecksumBytes = 4;

/// The file that a picture is read from, and why the reading stopped.
struct PngInput {
  TFile& file;
  const TString& fileName;
  int64_t size;
  int64_t offset = 0;
  /// Empty until the reading fails.
  TString failure;
  /// The first warning, and how many there were.
  TString warning;
  int warnings = 0;
  /// What the library holds of the memory that it has asked the reader for.
  int64_t heldBytes = 0;
};

/// Of the last reading on this thread.
thread_local int64_t largestLibraryClaim = 0;

/// Each block that the library is given begins with its size, so that its return can be counted.
constexpr size_t kBlockHead = alignof(std::max_align_t);

/// The library's memory comes from here, so that no picture can make it take more than a picture may.
png_voidp PngAllocate(png_structp png, png_alloc_size_t bytes) {
  auto& input = *static_cast<PngInput*>(png_get_mem_ptr(png));
  const int64_t asked = input.heldBytes + static_cast<int64_t>(std::min<png_alloc_size_t>(bytes, INT64_MAX / 2));
  largestLibraryClaim = std::max(largestLibraryClaim, asked);
  if (asked > kPngLibraryBudget) {
    if (input.failure.IsEmpty())
      input.failure = TStringFormat::Format(
          "the library would take %lld bytes of memory for it, more than the %lld "
          "that one picture may",
          static_cast<long long>(asked), static_cast<long long>(kPngLibraryBudget));
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(kBlockHead + bytes));
  if (!block) return nullptr;
  *reinterpret_cast<png_alloc_size_t*>(block) = bytes;
  input.heldBytes += static_cast<int64_t>(bytes);
  return block + kBlockHead;
}

void PngFree(png_structp png, png_voidp pointer) {
  if (!pointer) return;
  auto* block = static_cast<unsigned char*>(pointer) - kBlockHead;
  static_cast<PngInput*>(png_get_mem_ptr(png))->heldBytes -=
      static_cast<int64_t>(*reinterpret_cast<png_alloc_size_t*>(block));
  std::free(block);
}

PngInput& InputOf(png_structp png) { return *static_cast<PngInput*>(png_get_io_ptr(png)); }

/// Takes the place of libpng's own handler, which would print the message. A reader keeps the first reason.
[[noreturn]] void PngErrorJump(png_structp png, png_const_charp message) {
  if (auto* input = static_cast<PngInput*>(png_get_error_ptr(png)); input && input->failure.IsEmpty()) {
    input->failure = message;
  }
  png_longjmp(png, 1);
}

/// A file may hold any number of faults that the library only warns of, so they are named once, after the reading.
void PngWarning(png_structp png, png_const_charp message) {
  auto& input = *static_cast<PngInput*>(png_get_error_ptr(png));
  if (input.warnings++ == 0) input.warning = message;
}

void LogWarnings(const PngInput& input) {
  if (input.warnings == 0) return;
  const TString more =
      input.warnings > 1
          ? TStringFormat::Format(" (and %s)", Counted(input.warnings - 1, "more warning", "more warnings"))
          : TString();
  LogFormat("Warning: the picture %s: %s%s", input.fileName, input.warning, more);
}

struct PngReader {
  explicit PngReader(PngInput& input)
      : png(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &input, PngErrorJump, PngWarning, &input, PngAllocate,
                                     PngFree)),
        info(png_create_info_struct(png)) {}
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }

  png_structp png;
  png_infop info;
};

struct PngWriter {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, nullptr);
  png_infop info = png_create_info_struct(png);
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

TFile& FileOf(png_structp png) { return *static_cast<TFile*>(png_get_io_ptr(png)); }

/// The chunk's type as it is written, with any byte that is no letter shown as '?'.
TString ChunkTypeText(png_uint_32 type) {
  TString text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto letter = static_cast<char>(type >> shift);
    text.AppendChar((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ? letter : '?');
  }
  return text;
}

png_uint_32 BigEndian(png_const_bytep bytes) {
  return png_uint_32{bytes[0]} << 24 | png_uint_32{bytes[1]} << 16 | png_uint_32{bytes[2]} << 8 | bytes[3];
}

/// A chunk may claim no more than the file holds after its head: the library would reserve what some chunks claim
/// before it reads them.
void CheckChunkClaim(png_structp png, PngInput& input, png_const_bytep head) {
  const png_uint_32 length = BigEndian(head);
  const int64_t left = input.size - input.offset;
  if (length + kChunkChecksumBytes <= left) return;
  input.failure =
      TStringFormat::Format("its %s chunk at byte %lld claims %s, more than the %s", ChunkTypeText(BigEndian(head + 4)),
                            static_cast<long long>(input.offset - kChunkHeadBytes), Counted(length, "byte"),
                            Counted(std::max<int64_t>(left, 0), "that follows", "that follow"));
  png_error(png, "");
}

void ReadBytes(png_structp png, png_bytep bytes, size_t count) {
  PngInput& input = InputOf(png);
  const uint32_t read = input.file.Read(bytes, static_cast<uint32_t>(count));
  input.offset += read;
  const png_uint_32 where = png_get_io_state(png) & PNG_IO_MASK_LOC;
  if (read == count) {
    if (where == PNG_IO_CHUNK_HDR && count == kChunkHeadBytes) CheckChunkClaim(png, input, bytes);
    return;
  }
  if (where == PNG_IO_CHUNK_DATA || where == PNG_IO_CHUNK_CRC) {
    input.failure = "it ends inside its " + ChunkTypeText(png_get_io_chunk_type(png)) + " chunk";
  } else if (where == PNG_IO_SIGNATURE) {
    input.failure = TStringFormat::Format("it holds only %s, too few for a signature", Counted(input.offset, "byte"));
  } else {
    input.failure = TStringFormat::Format("it ends after %s, before the next chunk", Counted(input.offset, "byte"));
  }
  png_error(png, "");
}

void WriteBytes(png_structp png, png_bytep bytes, size_t count) {
  if (!FileOf(png).WriteAll({bytes, count})) png_error(png, "Write Error");
}

/// Every chunk that the picture's pixels do not need is passed over unread: the library keeps the texts, profiles,
/// palettes and other data of those chunks, and unpacks some of them, none of which a texture uses.
void SkipUnusedChunks(png_structp png) {
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  static constexpr png_byte kGamma[] = "gAMA";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kGamma, 1);
}

void RequestEnginePixels(png_structp png, png_infop info) {
  png_set_strip_16(png);
  png_set_expand(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, kOpaque, PNG_FILLER_AFTER);
  png_set_bgr(png);
  if (double fileGamma = 0; png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, kScreenGamma, fileGamma);
}

/// A transparency chunk makes the palette's entries, or the pixels of the colour that it names, transparent.
bool HasAlpha(png_structp png, png_infop info) {
  return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

/// `input.fileName` and `largestSide` are as ReadPngImage takes them.
bool ReadPngFile(png_structp png, png_infop info, PngInput& input, int largestSide, Image& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, ReadBytes);
  SkipUnusedChunks(png);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!AdmitClaimedSize(input.fileName, width, height, largestSide)) return false;
  image = Image::Allocate(width, height);
  if (!image) png_error(png, "there is no memory for its pixels");
  image.hasAlpha = HasAlpha(png, info);

  RequestEnginePixels(png, info);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(image.GetWidth()) * sizeof(TColor32)) {
    png_error(png, "its pixels do not come out as four bytes each");
  }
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
  if (!file.Open(fileName)) {
    LogFormat("ERROR: the picture %s cannot be read as PNG: it cannot be opened", fileName);
    return {};
  }
  PngInput input{file, fileName, file.Length()};
  largestLibraryClaim = 0;
  PngReader reader(input);
  Image image;
  const bool isRead = reader.info && ReadPngFile(reader.png, reader.info, input, largestSide, image);
  LogWarnings(input);
  if (isRead) return image;
  // A refused size is named where it is refused.
  if (input.failure.HasText()) LogFormat("ERROR: the picture %s cannot be read as PNG: %s", fileName, input.failure);
  return {};
}

int64_t LastPngLibraryClaim() { return largestLibraryClaim; }

bool WritePngImage(const TString& fileName, int width, int height, const PixelRows& pixels) {
  TFile file;
  PngWriter writer;
  return writer.info && file.Open(fileName, TFileMode::kWrite) &&
         WritePngFile(writer.png, writer.info, file, width, height, pixels) && file.Close();
}

}  // namespace FH50
