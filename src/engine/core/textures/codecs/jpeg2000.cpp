#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "engine/core/textures/codecs/jpeg2000size.h"
#include "host/system/closer.h"

namespace FH50 {
namespace {

using Stream = std::unique_ptr<opj_stream_t, host::Closer<opj_stream_destroy>>;
using Codec = std::unique_ptr<opj_codec_t, host::Closer<opj_destroy_codec>>;
using CodedImage = std::unique_ptr<opj_image_t, host::Closer<opj_image_destroy>>;

constexpr std::string_view kCodeStreamStart = "\xFF\x4F";
constexpr uint32_t kMaxPrecision = 31;
constexpr uint8_t kOpaque = 255;
/// Four inks and the opacity.
constexpr double kMostShownComponents = 5;
/// Such as a picture of the largest texture's size in tiles of 64 by 64 pixels, each of four components.
constexpr double kMostTileComponents = 4096;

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

/// How a component's samples come to the scale of a byte, from 0 to 255 whatever their precision. Chroma is neutral
/// in the middle of the range, at 2^(precision - 1).
struct SampleScale {
  SampleScale() = default;
  explicit SampleScale(const opj_image_comp_t& component)
      : toByte(255.0f / static_cast<float>((uint64_t{1} << component.prec) - 1)),
        middle(static_cast<float>(uint64_t{1} << (component.prec - 1))) {}

  float toByte = 1;
  float middle = 128;
};

/// The sample at a point of the picture's grid, which starts at the picture's origin, not at its first pixel, in the
/// component's own precision. A component may be subsampled, and its samples lie on multiples of its step; a pixel
/// before the first takes that, so each sample covers the pixels of its step, as the reference grid has them.
float SampleAt(const opj_image_comp_t& component, uint32_t x, uint32_t y) {
  const size_t column = std::clamp(x / component.dx, component.x0, component.x0 + component.w - 1) - component.x0;
  const size_t row = std::clamp(y / component.dy, component.y0, component.y0 + component.h - 1) - component.y0;
  int64_t sample = component.data[row * component.w + column];
  if (component.sgnd) sample += int64_t{1} << (component.prec - 1);
  return static_cast<float>(sample);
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

/// As the library's own decoder shows a picture: three components of which the first has every sample and the others
/// are subsampled across are luma and chroma, whatever the file says, and a file without a space of its own is grey or
/// red, green and blue. Three components subsampled alike are what the file says they are.
ColourModel ModelOf(const opj_image_t& coded, const TString& fileName) {
  const std::span<const opj_image_comp_t> components(coded.comps, coded.numcomps);
  if (components.size() == 3 && components[0].dx == 1 && components[0].dy == 1 && components[1].dx > 1) {
    return ColourModel::kYcc;
  }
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

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

using Samples = std::array<float, 4>;
using Scales = std::array<SampleScale, 4>;

/// The library's own decoder converts luma and chroma in their own precision and truncates the terms, and so does
/// this, to show the same picture. `samples` are in that precision.
TColor32 ConvertLumaAndChroma(const Samples& samples, const Scales& scales, uint8_t alpha) {
  const float luma = samples[0];
  const float blueDifference = samples[1] - scales[1].middle;
  const float redDifference = samples[2] - scales[2].middle;
  const float top = 255.0f / scales[0].toByte;
  const auto channel = [&](float value) { return ToByte(std::clamp(value, 0.0f, top) * scales[0].toByte); };
  return {channel(luma + std::trunc(1.402f * redDifference)),
          channel(luma - std::trunc(0.344f * blueDifference + 0.714f * redDifference)),
          channel(luma + std::trunc(1.772f * blueDifference)), alpha};
}

/// `samples` are in their components' own precision.
TColor32 ConvertColour(ColourModel model, const Samples& samples, const Scales& scales, uint8_t alpha) {
  if (model == ColourModel::kYcc) return ConvertLumaAndChroma(samples, scales, alpha);
  Samples bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = samples[i] * scales[i].toByte;
  const float first = bytes[0];
  const float blueDifference = bytes[1] - scales[1].middle * scales[1].toByte;
  const float redDifference = bytes[2] - scales[2].middle * scales[2].toByte;
  switch (model) {
    case ColourModel::kGrey: return {ToByte(first), ToByte(first), ToByte(first), alpha};
    case ColourModel::kRgb: return {ToByte(bytes[0]), ToByte(bytes[1]), ToByte(bytes[2]), alpha};
    case ColourModel::kExtendedYcc:
      return {ToByte(first - 0.0000368f * blueDifference + 1.40199f * redDifference),
              ToByte(1.0003f * first - 0.344125f * blueDifference - 0.7141128f * redDifference),
              ToByte(0.999823f * first + 1.77204f * blueDifference - 0.000008f * redDifference), alpha};
    case ColourModel::kCmyk: {
      const float white = 255.0f - bytes[3];
      const auto channel = [&](float ink) { return ToByte((255.0f - ink) * white / 255.0f); };
      return {channel(bytes[0]), channel(bytes[1]), channel(bytes[2]), alpha};
    }
    case ColourModel::kYcc: break;
  }
  return {};
}

/// Every component costs the memory of its samples, also one that is not shown, and every tile that of its components'
/// coding settings, before a sample is decoded.
bool AdmitClaim(const Jpeg2000Claim& claim, const TString& fileName, int largestSide) {
  if (!AdmitClaimedSize(fileName, claim.width, claim.height, largestSide)) return false;
  const auto pixels = static_cast<double>(claim.width * claim.height);
  if (claim.samples <= kMostShownComponents * pixels &&
      claim.tiles * static_cast<double>(claim.components) <= kMostTileComponents) {
    return true;
  }
  LogFormat("ERROR: the JPEG 2000 picture %s claims %d components in %.0f tiles, more than a picture of it needs",
            fileName, claim.components, claim.tiles);
  return false;
}

bool CopyComponents(const opj_image_t& coded, const TString& fileName, Image& image) {
  const std::span<const opj_image_comp_t> components(coded.comps, coded.numcomps);
  if (components.empty() || !std::all_of(components.begin(), components.end(), IsReadable)) return false;
  const ColourModel model = ModelOf(coded, fileName);
  const size_t opacity = ColourComponentsOf(model);
  image.hasAlpha = components.size() > opacity;

  Scales scales;
  for (size_t i = 0; i < opacity; ++i) scales[i] = SampleScale(components[i]);
  const float opacityToByte = image.hasAlpha ? SampleScale(components[opacity]).toByte : 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const uint32_t gridX = coded.x0 + x;
      const uint32_t gridY = coded.y0 + y;
      Samples samples{};
      for (size_t i = 0; i < opacity; ++i) samples[i] = SampleAt(components[i], gridX, gridY);
      const uint8_t alpha =
          image.hasAlpha ? ToByte(SampleAt(components[opacity], gridX, gridY) * opacityToByte) : kOpaque;
      image.Row(y)[x] = ConvertColour(model, samples, scales, alpha);
    }
  }
  return true;
}

}  // namespace

Image ReadJpeg2000Image(const TString& fileName, int largestSide) {
  const std::optional<TBytes> bytes = ReadWholeFile(fileName);
  if (!bytes) return {};
  const std::optional<Jpeg2000Claim> claim = ReadJpeg2000Claim(*bytes);
  if (!claim || !AdmitClaim(*claim, fileName, largestSide)) return {};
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
