#pragma once

#include <vector>

#include "glyph.h"

namespace fontconverter {

/// The printable characters of an OpenType or TrueType font, by ascending code. Empty when the file is no such font.
std::vector<Glyph> ReadFont(const char* fileName);

}  // namespace fontconverter
