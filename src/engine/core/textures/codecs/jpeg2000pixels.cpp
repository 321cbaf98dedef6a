#include "engine/core/textures/codecs/jpeg2000pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/core/base/log.h"

namespace FH50 {
namespace {

constexpr uint32_t kMaxPrecision = 31;
constexpr uint8_t kOpaque = 255;
constexpr int32_t kLargestByte = 255;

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

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

/// The value, or the nearer end of the range. Unlike std::clamp, this takes and gives values, which keeps the loops
/// that call it in registers.
template <typename Number>
Number Within(Number value, Number lowest, Number highest) {
  return value < lowest ? lowest : value > highest ? highest : value;
}

/// A component's samples a row of the picture at a time, in the component's own precision and unsigned. A component
/// may be subsampled, and its samples lie on multiples of its step on the picture's grid, which starts at the picture's
/// origin, not at its first pixel; a pixel before the first sample takes that, so that each sample covers the pixels of
/// its step, as the reference grid has them. A damaged file may give samples beyond their precision's range.
class ComponentRows {
 public:
  ComponentRows(const opj_image_comp_t& component, const opj_image_t& coded, int width)
      : component_(component),
        top_(coded.y0),
        offset_(component.sgnd ? int32_t{1} << (component.prec - 1) : 0),
        columns_(width),
        row_(width) {
    for (int x = 0; x < width; ++x) columns_[x] = GridIndex(coded.x0 + x, component.dx, component.x0, component.w);
    sideBySide_ = columns_.back() - columns_.front() == columns_.size() - 1;
  }

  std::span<const int32_t> Row(int y) {
    const uint32_t row = GridIndex(top_ + y, component_.dy, component_.y0, component_.h);
    const OPJ_INT32* samples = &component_.data[size_t{row} * component_.w];
    // Where the samples need no change, they are read where they are.
    if (sideBySide_ && offset_ == 0) return {samples + columns_.front(), row_.size()};
    if (row == filledRow_) return row_;
    const uint32_t* columns = columns_.data();
    if (offset_ == 0) {
      for (size_t x = 0; x < row_.size(); ++x) row_[x] = samples[columns[x]];
    } else {
      // Signed samples are moved into the range of unsigned ones, and only a damaged file has any beyond that.
      const int64_t offset = offset_;
      for (size_t x = 0; x < row_.size(); ++x) {
        row_[x] = static_cast<int32_t>(Within(samples[columns[x]] + offset, int64_t{0}, int64_t{INT32_MAX}));
      }
    }
    filledRow_ = row;
    return row_;
  }

 private:
  /// The index, from the component's first, of the sample that covers a point of the grid.
  static uint32_t GridIndex(uint32_t point, uint32_t step, uint32_t first, uint32_t count) {
    return std::clamp(point / step, first, first + count - 1) - first;
  }

  const opj_image_comp_t& component_;
  uint32_t top_;
  int32_t offset_;
  std::vector<uint32_t> columns_;
  /// Whether the pixels of a row take samples one after the other, as they do where the component is not subsampled.
  bool sideBySide_ = false;
  std::vector<int32_t> row_;
  uint32_t filledRow_ = std::numeric_limits<uint32_t>::max();
};

/// A component's samples on the scale of a byte, through a table. Samples of more bits than the table's are looked up
/// by their highest.
class ByteScale {
 public:
  ByteScale() = default;
  explicit ByteScale(const opj_image_comp_t& component)
      : largest_(static_cast<int32_t>((int64_t{1} << component.prec) - 1)),
        shift_(component.prec > kMostTabledPrecision ? component.prec - kMostTabledPrecision : 0),
        table_(size_t{1} << (component.prec - shift_)) {
    const SampleScale scale(component);
    for (size_t i = 0; i < table_.size(); ++i) table_[i] = ToByte(static_cast<float>(i << shift_) * scale.toByte);
  }

  uint8_t operator()(int32_t sample) const { return table_[Within(sample, 0, largest_) >> shift_]; }

  /// Whether the samples are bytes already, which need only be kept within a byte's range.
  bool KeepsSamples() const { return largest_ == kLargestByte && shift_ == 0; }

  /// Sets one byte of each pixel, as the pixels lie in memory, from the samples.
  void Fill(std::span<TColor32> pixels, size_t byte, std::span<const int32_t> samples) const {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels.data()) + byte;
    const uint8_t* table = table_.data();
    const int32_t largest = largest_;
    const uint32_t shift = shift_;
    for (size_t x = 0; x < pixels.size(); ++x) {
      bytes[x * sizeof(TColor32)] = table[Within(samples[x], 0, largest) >> shift];
    }
  }

 private:
  static constexpr uint32_t kMostTabledPrecision = 16;

  int32_t largest_ = 0;
  uint32_t shift_ = 0;
  std::vector<uint8_t> table_ = std::vector<uint8_t>(1);
};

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

using Samples = std::array<float, 4>;
using Scales = std::array<SampleScale, 4>;

/// The library's own decoder converts luma and chroma in their own precision and truncates the terms, and so does
/// this, to show the same picture. Each term of chroma comes from a table of its component's samples, worked out as
/// the formula would, so that a pixel costs a few look-ups; a sample beyond its precision's range, which only a damaged
/// file gives, takes the formula.
class LumaAndChroma {
 public:
  explicit LumaAndChroma(std::span<const opj_image_comp_t> components)
      : lumaBytes_(components[0]),
        top_((int64_t{1} << components[0].prec) - 1),
        blueMiddle_(SampleScale(components[1]).middle),
        redMiddle_(SampleScale(components[2]).middle) {
    if (components[1].prec > kMostTabledPrecision || components[2].prec > kMostTabledPrecision) return;
    for (int32_t blue = 0; blue < int32_t{1} << components[1].prec; ++blue) {
      const float difference = static_cast<float>(blue) - blueMiddle_;
      blueTerms_.push_back(
          {static_cast<int32_t>(static_cast<int64_t>(kBlueToBlue * difference)), kBlueToGreen * difference});
    }
    for (int32_t red = 0; red < int32_t{1} << components[2].prec; ++red) {
      const float difference = static_cast<float>(red) - redMiddle_;
      redTerms_.push_back(
          {static_cast<int32_t>(static_cast<int64_t>(kRedToRed * difference)), kRedToGreen * difference});
    }
  }

  /// Sets each pixel of a row, opaque, from its samples, which are in their components' own precision.
  void Fill(std::span<TColor32> pixels, std::span<const int32_t> luma, std::span<const int32_t> blue,
            std::span<const int32_t> red) const {
    if (lumaBytes_.KeepsSamples()) return FillEach<true>(pixels, luma, blue, red);
    FillEach<false>(pixels, luma, blue, red);
  }

 private:
  template <bool kBytes>
  void FillEach(std::span<TColor32> pixels, std::span<const int32_t> luma, std::span<const int32_t> blue,
                std::span<const int32_t> red) const {
    for (size_t x = 0; x < pixels.size(); ++x) pixels[x] = Convert<kBytes>(luma[x], blue[x], red[x]);
  }

  template <bool kBytes>
  TColor32 Convert(int32_t luma, int32_t blue, int32_t red) const {
    const auto channel = [this](int64_t value) -> uint8_t {
      if constexpr (kBytes) return static_cast<uint8_t>(Within(value, int64_t{0}, int64_t{kLargestByte}));
      return lumaBytes_(static_cast<int32_t>(Within(value, int64_t{0}, top_)));
    };
    if (static_cast<uint32_t>(blue) < blueTerms_.size() && static_cast<uint32_t>(red) < redTerms_.size()) {
      const Terms& blueTerms = blueTerms_[static_cast<uint32_t>(blue)];
      const Terms& redTerms = redTerms_[static_cast<uint32_t>(red)];
      return {channel(int64_t{luma} + redTerms.own),
              channel(int64_t{luma} - static_cast<int64_t>(blueTerms.green + redTerms.green)),
              channel(int64_t{luma} + blueTerms.own), kOpaque};
    }
    const float blueDifference = static_cast<float>(blue) - blueMiddle_;
    const float redDifference = static_cast<float>(red) - redMiddle_;
    return {channel(luma + static_cast<int64_t>(kRedToRed * redDifference)),
            channel(luma - static_cast<int64_t>(kBlueToGreen * blueDifference + kRedToGreen * redDifference)),
            channel(luma + static_cast<int64_t>(kBlueToBlue * blueDifference)), kOpaque};
  }

  static constexpr float kRedToRed = 1.402f;
  static constexpr float kBlueToGreen = 0.344f;
  static constexpr float kRedToGreen = 0.714f;
  static constexpr float kBlueToBlue = 1.772f;
  /// Chroma of more bits than this is worked out at each pixel.
  static constexpr uint32_t kMostTabledPrecision = 16;

  /// What a chroma sample adds to its own colour, truncated, and its share of green, which is truncated with the
  /// other's.
  struct Terms {
    int32_t own;
    float green;
  };

  ByteScale lumaBytes_;
  int64_t top_;
  float blueMiddle_;
  float redMiddle_;
  std::vector<Terms> blueTerms_;
  std::vector<Terms> redTerms_;
};

/// `samples` are in their components' own precision, and the differences are taken on the scale of a byte.
TColor32 ConvertExtendedLumaAndChroma(const Samples& samples, const Scales& scales, uint8_t alpha) {
  const float luma = samples[0] * scales[0].toByte;
  const float blueDifference = samples[1] * scales[1].toByte - scales[1].middle * scales[1].toByte;
  const float redDifference = samples[2] * scales[2].toByte - scales[2].middle * scales[2].toByte;
  return {ToByte(luma - 0.0000368f * blueDifference + 1.40199f * redDifference),
          ToByte(1.0003f * luma - 0.344125f * blueDifference - 0.7141128f * redDifference),
          ToByte(0.999823f * luma + 1.77204f * blueDifference - 0.000008f * redDifference), alpha};
}

/// `samples` are in their components' own precision: cyan, magenta, yellow and black ink.
TColor32 ConvertInks(const Samples& samples, const Scales& scales, uint8_t alpha) {
  const float white = 255.0f - samples[3] * scales[3].toByte;
  const auto channel = [&](size_t ink) {
    return ToByte((255.0f - samples[ink] * scales[ink].toByte) * white / 255.0f);
  };
  return {channel(0), channel(1), channel(2), alpha};
}

/// How the colour components of a picture come to the scale of a byte.
struct ColourScales {
  ColourScales(ColourModel model, std::span<const opj_image_comp_t> components) {
    for (size_t i = 0; i < ColourComponentsOf(model); ++i) {
      scales[i] = SampleScale(components[i]);
      if (i < bytes.size()) bytes[i] = ByteScale(components[i]);
    }
    if (model == ColourModel::kYcc) lumaAndChroma.emplace(components);
  }

  Scales scales;
  std::array<ByteScale, 3> bytes;
  std::optional<LumaAndChroma> lumaAndChroma;
};

/// The colour components of a row, each with one sample for every pixel.
using ColourRow = std::array<std::span<const int32_t>, 4>;

/// Where a pixel's opacity lies in its memory.
constexpr size_t kOpacityByte = 3;

/// Sets each pixel, opaque, from its red, green and blue samples in one pass, which keeps a row's pixels written once.
/// Bytes are taken as they are, and samples of other precisions through their tables.
template <bool kBytes>
void FillOpaque(std::span<TColor32> pixels, const std::array<ByteScale, 3>& scales, const ColourRow& colour) {
  const int32_t* red = colour[0].data();
  const int32_t* green = colour[1].data();
  const int32_t* blue = colour[2].data();
  const auto byte = [&scales](size_t channel, int32_t sample) -> uint32_t {
    if constexpr (kBytes) return static_cast<uint32_t>(Within(sample, 0, kLargestByte));
    return scales[channel](sample);
  };
  for (size_t x = 0; x < pixels.size(); ++x) {
    pixels[x].argb = uint32_t{kOpaque} << 24 | byte(0, red[x]) << 16 | byte(1, green[x]) << 8 | byte(2, blue[x]);
  }
}

/// As FillOpaque, with one sample for all three channels.
template <bool kBytes>
void FillOpaqueGrey(std::span<TColor32> pixels, const ByteScale& scale, std::span<const int32_t> grey) {
  constexpr uint32_t kEveryColourByte = 0x010101;
  const int32_t* samples = grey.data();
  for (size_t x = 0; x < pixels.size(); ++x) {
    const uint32_t level = kBytes ? static_cast<uint32_t>(Within(samples[x], 0, kLargestByte)) : scale(samples[x]);
    pixels[x].argb = uint32_t{kOpaque} << 24 | level * kEveryColourByte;
  }
}

template <typename Convert>
void ConvertEach(std::span<TColor32> pixels, Convert convert) {
  for (size_t x = 0; x < pixels.size(); ++x) pixels[x] = convert(x);
}

/// Converts each pixel of a row, opaque, the common models a channel at a time through tables and the others by their
/// formulas.
void ConvertRow(ColourModel model, const ColourRow& colour, const ColourScales& scales, std::span<TColor32> pixels) {
  const auto samples = [&](size_t x) {
    Samples each{};
    for (size_t i = 0; i < ColourComponentsOf(model); ++i) each[i] = static_cast<float>(colour[i][x]);
    return each;
  };
  switch (model) {
    case ColourModel::kGrey:
      if (scales.bytes[0].KeepsSamples()) return FillOpaqueGrey<true>(pixels, scales.bytes[0], colour[0]);
      return FillOpaqueGrey<false>(pixels, scales.bytes[0], colour[0]);
    case ColourModel::kRgb:
      if (std::all_of(scales.bytes.begin(), scales.bytes.end(),
                      [](const ByteScale& each) { return each.KeepsSamples(); }))
        return FillOpaque<true>(pixels, scales.bytes, colour);
      return FillOpaque<false>(pixels, scales.bytes, colour);
    case ColourModel::kYcc: return scales.lumaAndChroma->Fill(pixels, colour[0], colour[1], colour[2]);
    case ColourModel::kExtendedYcc:
      return ConvertEach(pixels,
                         [&](size_t x) { return ConvertExtendedLumaAndChroma(samples(x), scales.scales, kOpaque); });
    case ColourModel::kCmyk:
      return ConvertEach(pixels, [&](size_t x) { return ConvertInks(samples(x), scales.scales, kOpaque); });
  }
}

/// What turns the components of a picture into its pixels.
struct Conversion {
  ColourModel model;
  /// The component of opacity, after the colour components.
  size_t opacity;
  ColourScales scales;
  ByteScale opacityBytes;
};

/// Converts the rows from `first` up to `end`. Each call reads the components through rows of its own, so calls for
/// different rows may run at once.
void ConvertRows(const opj_image_t& coded, const Conversion& conversion, Image& image, int first, int end) {
  const std::span<const opj_image_comp_t> components(coded.comps, coded.numcomps);
  const int width = image.GetWidth();
  std::vector<ComponentRows> rows;
  for (size_t i = 0; i <= conversion.opacity && i < components.size(); ++i) {
    rows.emplace_back(components[i], coded, width);
  }
  for (int y = first; y < end; ++y) {
    ColourRow colour;
    for (size_t i = 0; i < conversion.opacity; ++i) colour[i] = rows[i].Row(y);
    const std::span<TColor32> pixels(image.Row(y), static_cast<size_t>(width));
    ConvertRow(conversion.model, colour, conversion.scales, pixels);
    if (image.hasAlpha) conversion.opacityBytes.Fill(pixels, kOpacityByte, rows[conversion.opacity].Row(y));
  }
}

/// How many threads share the conversion of a picture: one for a small picture, whose rows would be done before a
/// thread had started.
int BandsFor(const Image& image) {
  constexpr int64_t kLeastPixelsOfABand = 256 * 1024;
  constexpr unsigned kMostBands = 4;
  const int64_t pixels = int64_t{image.GetWidth()} * image.GetHeight();
  const auto most = static_cast<int64_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostBands));
  return static_cast<int>(std::clamp(pixels / kLeastPixelsOfABand, int64_t{1}, most));
}

}  // namespace

bool CopyJpeg2000Components(const opj_image_t& coded, const TString& fileName, Image& image) {
  const std::span<const opj_image_comp_t> components(coded.comps, coded.numcomps);
  const auto unreadable = std::find_if_not(components.begin(), components.end(), IsReadable);
  if (components.empty() || unreadable != components.end()) {
    const TString fault = components.empty() || unreadable->prec <= kMaxPrecision
                              ? TString("it decodes to no samples")
                              : TStringFormat::Format(
                                    "its component %d has samples of %d bits, more than the %d that "
                                    "are read",
                                    unreadable - components.begin(), unreadable->prec, kMaxPrecision);
    LogFormat("ERROR: the picture %s cannot be read as JPEG 2000: %s", fileName, fault);
    return false;
  }
  const ColourModel model = ModelOf(coded, fileName);
  const size_t opacity = ColourComponentsOf(model);
  image.hasAlpha = components.size() > opacity;
  const Conversion conversion{.model = model,
                              .opacity = opacity,
                              .scales = ColourScales(model, components),
                              .opacityBytes = image.hasAlpha ? ByteScale(components[opacity]) : ByteScale()};

  // The rows are shared out in bands, one to a thread, since the conversion reads every sample of a large picture
  // once more and writes all its pixels.
  const int height = image.GetHeight();
  const int bands = BandsFor(image);
  const auto convertBand = [&](int band) {
    ConvertRows(coded, conversion, image, height * band / bands, height * (band + 1) / bands);
  };
  std::vector<std::jthread> helpers;
  for (int band = 1; band < bands; ++band) helpers.emplace_back(convertBand, band);
  convertBand(0);
  return true;
}

}  // namespace FH50
