#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The ".mvec" vector font file, as the engine reads it and tools/fontconverter writes it.
///
///   header    "MVC4", u16 glyph count, six unused bytes
///   records   one for each glyph, by ascending code: u32 code point, i16 left, right, top, bottom and advance,
///             u32 offset of the outline from the start of the file
///   outlines  streams of `Command` bytes, each followed by its operands
///
/// Numbers are little-endian. Coordinates are i16 in 1/128 font units, with y pointing down from the baseline.
namespace FH50::mvec {

inline constexpr std::string_view kMagic = "MVC4";
inline constexpr size_t kHeaderSize = 12;
inline constexpr size_t kRecordSize = 18;
inline constexpr float kStepsPerUnit = 128.0f;

/// Contours of one layer are filled even-odd; a later layer is painted over the earlier ones.
enum class Command : uint8_t {
  kNewLayer = 1,      ///< Also clears both fills and makes fill numbers count from the colours defined so far.
  kFillA = 2,         ///< u8 colour number; 0 is no fill.
  kFillB = 3,         ///< u8 colour number, used while fill A is 0.
  kMoveTo = 4,        ///< x, y
  kLineTo = 5,        ///< x, y
  kCurveTo = 6,       ///< control x, y, end x, y: a quadratic curve, drawn as `kLinesPerCurve` lines.
  kDefineColour = 7,  ///< u8 red, green, blue of the next colour number.
  kEnd = 8,
};

inline constexpr int kLinesPerCurve = 3;

/// The colour number that stands for the colour of the text.
inline constexpr uint8_t kTextFill = 1;

/// The character whose glyph is drawn for one that no font of a text has, so that a player sees that a letter is
/// there which the typeface cannot show.
inline constexpr char32_t kStandIn = 0xFFFD;

}  // namespace FH50::mvec
