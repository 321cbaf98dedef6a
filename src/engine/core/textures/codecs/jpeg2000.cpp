#include <openjpeg.h>

#include <algorithm>
#include <memory>
#include <span>

#include "engine/core/files/file.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "host/system/closer.h"

namespace FH50 {
namespace {

using Stream = std::unique_ptr<opj_stream_t, host::Closer<opj_stream_destroy>>;
using Codec = std::unique_ptr<opj_codec_t, host::Closer<opj_destroy_codec>>;
using CodedImage = std::unique_ptr<opj_image_t, host::Closer<opj_image_destroy>>;

constexpr std::string_view kCodeStreamStart = "\xFF\x4F";
constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kMaxPrecision = 31;
constexpr uint8_t kOpaque = 255;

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

Codec OpenDecoder(TByteSpan bytes) {
  Codec codec(opj_create_decompress(AsText(bytes).starts_with(kCodeStreamStart) ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!codec || !opj_setup_decoder(codec.get(), &parameters)) return nullptr;
  return codec;
}

bool IsReadable(const opj_image_comp_t& component) {
  return component.data && component.w > 0 && component.h > 0 && component.dx > 0 && component.dy > 0 &&
         component.prec > 0 && component.prec <= kMaxPrecision;
}

/// A component may be subsampled. Samples of fewer than eight bits are shifted, not scaled.
uint8_t SampleAt(const opj_image_comp_t& component, int x, int y) {
  const size_t column = std::min(static_cast<uint32_t>(x) / component.dx, component.w - 1);
  const size_t row = std::min(static_cast<uint32_t>(y) / component.dy, component.h - 1);
  auto sample = static_cast<uint32_t>(component.data[row * component.w + column]);
  if (component.sgnd) sample += 1u << (component.prec - 1);
  return static_cast<uint8_t>(component.prec > kBitsPerByte ? sample >> (component.prec - kBitsPerByte)
                                                            : sample << (kBitsPerByte - component.prec));
}

/// The components are grey or red, green and blue, and after either perhaps opacity.
bool CopyComponents(const opj_image_t& coded, Image& image) {
  const std::span<const opj_image_comp_t> components(coded.comps, coded.numcomps);
  if (components.empty() || !std::all_of(components.begin(), components.end(), IsReadable)) return false;
  const bool grey = coded.color_space == OPJ_CLRSPC_GRAY || components.size() < 3;
  const size_t opacity = grey ? 1 : 3;
  image.hasAlpha = components.size() > opacity;

  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const auto sample = [&](size_t component) { return SampleAt(components[component], x, y); };
      image.Row(y)[x] = {sample(0), sample(grey ? 0 : 1), sample(grey ? 0 : 2),
                         image.hasAlpha ? sample(opacity) : kOpaque};
    }
  }
  return true;
}

}  // namespace

Image ReadJpeg2000Image(const TString& fileName) {
  const std::optional<TBytes> bytes = ReadWholeFile(fileName);
  if (!bytes) return {};
  Source source{*bytes};
  const Stream stream = OpenStream(source);
  const Codec codec = OpenDecoder(*bytes);
  if (!stream || !codec) return {};

  opj_image_t* header = nullptr;
  const bool hasHeader = opj_read_header(stream.get(), codec.get(), &header);
  const CodedImage coded(header);
  if (!hasHeader) return {};

  Image image = Image::Allocate(int64_t{coded->x1} - coded->x0, int64_t{coded->y1} - coded->y0);
  if (!image || !opj_decode(codec.get(), stream.get(), coded.get()) || !CopyComponents(*coded, image)) return {};
  return image;
}

}  // namespace FH50
