#pragma once

#include <string>
#include <vector>

#include "glyph.h"

namespace fontconverter {

/// The bytes of the ".mvec" file that holds the glyphs, which must be in the order of their codes and at most 65,535.
std::string WriteMvec(const std::vector<Glyph>& glyphs);

}  // namespace fontconverter
