#include <openjpeg.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "engine/core/textures/codecs/jpeg2000pixels.h"
#include "engine/core/textures/codecs/jpeg2000size.h"
#include "host/system/closer.h"

namespace FH50 {
namespace {

using Stream = std::unique_ptr<opj_stream_t, host::Closer<opj_stream_destroy>>;
using Codec = std::unique_ptr<opj_codec_t, host::Closer<opj_destroy_codec>>;
using CodedImage = std::unique_ptr<opj_image_t, host::Closer<opj_image_destroy>>;

constexpr std::string_view kCodeStreamStart = "\xFF\x4F";
/// Red, green, blue and opacity, or four inks: a picture shows no more.
constexpr double kMostComponents = 4;
/// What the library reserves for the coding settings of each tile as it reads the header, before it has read a tile,
/// and for those of each of a tile's components, as measured. A header of many small tiles costs far more than their
/// samples.
constexpr double kTileSettingsBytes = 9300;
constexpr double kComponentSettingsBytes = 1100;
/// As much as the samples of a picture of the largest texture's size in four components. A picture of that size in
/// four components and tiles of 32 by 32 pixels takes about 53 MiB.
constexpr double kMostSettingsBytes = 64.0 * 1024 * 1024;

struct Source {
  TByteSpan bytes;
  size_t position = 0;

  size_t Remaining() const { return bytes.size() - position; }
};

OPJ_SIZE_T Read(void* buffer, OPJ_SIZE_T count, void* user) {
  Source& source = *static_cast<Source*>(user);
  if (source.Remaining() == 0) return static_cast<OPJ_SIZE_T>(-1);
  count = std::min(count, source.Remaining());
  std::copy_n(&source.bytes[source.position], count, static_cast<uint8_t*>(buffer));
  source.position += count;
  return count;
}

OPJ_BOOL Seek(OPJ_OFF_T position, void* user) {
  Source& source = *static_cast<Source*>(user);
  if (position < 0 || static_cast<size_t>(position) > source.bytes.size()) return OPJ_FALSE;
  source.position = static_cast<size_t>(position);
  return OPJ_TRUE;
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* user) {
  return Seek(static_cast<OPJ_OFF_T>(static_cast<Source*>(user)->position) + count, user) ? count : -1;
}

Stream OpenStream(Source& source) {
  Stream stream(opj_stream_default_create(/*p_is_input=*/OPJ_TRUE));
  if (!stream) return nullptr;
  opj_stream_set_user_data(stream.get(), &source, nullptr);
  opj_stream_set_user_data_length(stream.get(), source.bytes.size());
  opj_stream_set_read_function(stream.get(), Read);
  opj_stream_set_seek_function(stream.get(), Seek);
  opj_stream_set_skip_function(stream.get(), Skip);
  return stream;
}

/// What the library said first of its errors, which tell why it stops, and of its warnings, which often tell what in
/// the file led to the error.
struct LibraryMessages {
  std::string error;
  std::string warning;

  /// Why the library stopped, or `otherwise` when it did not say.
  std::string Reason(const char* otherwise) const {
    const std::string reason = error.empty() ? otherwise : error;
    return warning.empty() ? reason : reason + ", after: " + warning;
  }
};

void KeepFirst(std::string& kept, const char* message) {
  if (!kept.empty()) return;
  kept = message;
  while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back()))) kept.pop_back();
}

void KeepError(const char* message, void* user) { KeepFirst(static_cast<LibraryMessages*>(user)->error, message); }
void KeepWarning(const char* message, void* user) { KeepFirst(static_cast<LibraryMessages*>(user)->warning, message); }
void IgnoreMessage(const char*, void*) {}

Codec OpenDecoder(TByteSpan bytes, LibraryMessages& messages) {
  Codec codec(opj_create_decompress(AsText(bytes).starts_with(kCodeStreamStart) ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!codec || !opj_setup_decoder(codec.get(), &parameters)) return nullptr;
  opj_set_error_handler(codec.get(), KeepError, &messages);
  opj_set_warning_handler(codec.get(), KeepWarning, &messages);
  opj_set_info_handler(codec.get(), IgnoreMessage, nullptr);
  return codec;
}

Image Refuse(const TString& fileName, const std::string& reason) {
  LogFormat("ERROR: the picture %s cannot be read as JPEG 2000: %s", fileName, TString(reason));
  return {};
}

/// Every component costs the memory of its samples, also one that is not shown, and every tile that of its components'
/// coding settings, before a sample is decoded.
bool AdmitClaim(const Jpeg2000Claim& claim, const TString& fileName, int largestSide) {
  if (!AdmitClaimedSize(fileName, claim.width, claim.height, largestSide)) return false;
  const auto pixels = static_cast<double>(claim.width * claim.height);
  if (claim.samples > kMostComponents * pixels) {
    LogFormat("ERROR: the JPEG 2000 picture %s claims %d components, more than a picture of it needs", fileName,
              claim.components);
    return false;
  }
  const double settings =
      claim.tiles * (kTileSettingsBytes + kComponentSettingsBytes * static_cast<double>(claim.components));
  if (settings <= kMostSettingsBytes) return true;
  LogFormat(
      "ERROR: the JPEG 2000 picture %s claims %d components in %.0f tiles, whose coding settings alone would take "
      "%.0f MiB",
      fileName, claim.components, claim.tiles, settings / (1024 * 1024));
  return false;
}

}  // namespace

Image ReadJpeg2000Image(const TString& fileName, int largestSide) {
  const std::optional<TBytes> bytes = ReadWholeFile(fileName);
  if (!bytes) return Refuse(fileName, "it cannot be opened");
  std::string fault;
  const std::optional<Jpeg2000Claim> claim = ReadJpeg2000Claim(*bytes, fault);
  if (!claim) return Refuse(fileName, fault);
  if (!AdmitClaim(*claim, fileName, largestSide)) return {};
  Source source{*bytes};
  const Stream stream = OpenStream(source);
  LibraryMessages messages;
  const Codec codec = OpenDecoder(*bytes, messages);
  if (!stream || !codec) return Refuse(fileName, "the library cannot be set up to decode it");

  opj_image_t* header = nullptr;
  const bool hasHeader = opj_read_header(stream.get(), codec.get(), &header);
  const CodedImage coded(header);
  if (!hasHeader) return Refuse(fileName, messages.Reason("its header cannot be read"));

  Image image = Image::Allocate(int64_t{coded->x1} - coded->x0, int64_t{coded->y1} - coded->y0);
  if (!image) return Refuse(fileName, "there is no memory for its pixels");
  if (!opj_decode(codec.get(), stream.get(), coded.get())) {
    return Refuse(fileName, messages.Reason("its code stream cannot be decoded"));
  }
  if (!CopyJpeg2000Components(*coded, fileName, image)) return {};
  return image;
}

}  // namespace FH50
