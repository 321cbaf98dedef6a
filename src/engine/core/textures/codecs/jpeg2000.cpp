#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

#include "engine/core/base/log.h"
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

/// How the colour components are to be read: in the order red, green, blue (or grey alone), and then perhaps opacity.
enum class ColourModel { kGrey, kRgb, kYcc, kExtendedYcc, kCmyk };

size_t ColourComponentsOf(ColourModel model) {
  switch (model) {
    case ColourModel::kGrey: return 1;
    case ColourModel::kCmyk: return 4;
    default: return 3;
  }
}

/// As the library's own decoder reads the colour space: three components whose colour ones are subsampled across are
/// luma and chroma, whatever the file says, and a file without a space of its own is grey or red, green and blue.
ColourModel ModelOf(const opj_image_t& coded, const TString& fileName) {
  const std::span<const opj_image_comp_t> components(coded.comps, coded.numcomps);
  if (components.size() == 3 && components[0].dx == components[0].dy && components[1].dx != 1) return ColourModel::kYcc;
  if (components.size() < 3) return ColourModel::kGrey;
  switch (coded.color_space) {
    case OPJ_CLRSPC_GRAY: return ColourModel::kGrey;
    case OPJ_CLRSPC_SYCC: return ColourModel::kYcc;
    case OPJ_CLRSPC_EYCC: return ColourModel::kExtendedYcc;
    case OPJ_CLRSPC_CMYK:
      if (components.size() >= 4) return ColourModel::kCmyk;
      break;
    case OPJ_CLRSPC_UNSPECIFIED:
    case OPJ_CLRSPC_SRGB: return ColourModel::kRgb;
    default: break;
  }
  LogFormat(
      "Warning: the JPEG 2000 picture %s has %s, which cannot be converted; its components are shown as red, "
      "green and blue",
      fileName, coded.icc_profile_len > 0 ? "a colour profile" : "an unknown colour space");
  return ColourModel::kRgb;
}

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

/// The library's own decoder truncates, and so does this, to show the same picture.
TColor32 ConvertColour(ColourModel model, std::span<const uint8_t, 4> samples, uint8_t alpha) {
  constexpr float kMiddle = 128;
  const float first = samples[0];
  const float blueDifference = samples[1] - kMiddle;
  const float redDifference = samples[2] - kMiddle;
  switch (model) {
    case ColourModel::kGrey: return {samples[0], samples[0], samples[0], alpha};
    case ColourModel::kRgb: return {samples[0], samples[1], samples[2], alpha};
    case ColourModel::kYcc:
      return {ToByte(first + std::trunc(1.402f * redDifference)),
              ToByte(first - std::trunc(0.344f * blueDifference + 0.714f * redDifference)),
              ToByte(first + std::trunc(1.772f * blueDifference)), alpha};
    case ColourModel::kExtendedYcc:
      return {ToByte(first - 0.0000368f * blueDifference + 1.40199f * redDifference + 0.5f),
              ToByte(1.0003f * first - 0.344125f * blueDifference - 0.7141128f * redDifference + 0.5f),
              ToByte(0.999823f * first + 1.77204f * blueDifference - 0.000008f * redDifference + 0.5f), alpha};
    case ColourModel::kCmyk: {
      const float white = 255.0f - samples[3];
      const auto channel = [&](uint8_t ink) { return ToByte((255.0f - ink) * white / 255.0f); };
      return {channel(samples[0]), channel(samples[1]), channel(samples[2]), alpha};
    }
  }
  return {};
}

bool CopyComponents(const opj_image_t& coded, const TString& fileName, Image& image) {
  const std::span<const opj_image_comp_t> components(coded.comps, coded.numcomps);
  if (components.empty() || !std::all_of(components.begin(), components.end(), IsReadable)) return false;
  const ColourModel model = ModelOf(coded, fileName);
  const size_t opacity = ColourComponentsOf(model);
  image.hasAlpha = components.size() > opacity;

  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      std::array<uint8_t, 4> samples{};
      for (size_t i = 0; i < opacity; ++i) samples[i] = SampleAt(components[i], x, y);
      image.Row(y)[x] = ConvertColour(model, samples, image.hasAlpha ? SampleAt(components[opacity], x, y) : kOpaque);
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
  if (!image || !opj_decode(codec.get(), stream.get(), coded.get()) || !CopyComponents(*coded, fileName, image))
    return {};
  return image;
}

}  // namespace FH50
