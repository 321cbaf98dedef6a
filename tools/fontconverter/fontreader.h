#pragma once

#include <vector>

#include "glyph.h"

namespace fontconverter {

/// The printable characters of an OpenType or TrueType font, by ascending code. Those of Latin-1 and Latin Extended-A
/// that it lacks, and the stand-in for the letters of every other script, come from the font `fillInName`, when one is
/// given. Empty when a file is no such font, or when either
/// has no capital H to match their sizes by.
std::vector<Glyph> ReadFont(const char* fileName, const char* fillInName);

}  // namespace fontconverter
