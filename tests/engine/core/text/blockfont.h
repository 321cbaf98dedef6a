#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/rect.h"

namespace support {

/// Builds the commands of an outline. Coordinates are whole font units.
class Outline {
 public:
  Outline& Command(std::initializer_list<int> bytes);
  Outline& Path(int command, std::initializer_list<int> coordinates);
  Outline& Box(const FH50::TRect& box);

  std::string bytes = "\x02\x01";
};

struct BlockGlyph {
  char32_t code;
  FH50::TRect ink;
  int advance = 10;
};

/// A ".mvec" file whose glyphs are filled boxes.
std::string FontFile(std::vector<BlockGlyph> glyphs);

/// A font in which a unit is a pixel at size `kBlockSize`: the baseline is 15 pixels down, and every character is 10
/// wide, with ink from 1 to 9 and 12 high. It has `characters`, "W", a blank and a "g" that reaches 4 below the
/// baseline.
std::string BlockFont(std::u32string_view characters = U"abcdefhijklmnopqrstuvwxyz<>\\\u00AD");

inline constexpr int kBlockSize = 20;

}  // namespace support
