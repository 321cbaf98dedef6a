// Converts an OpenType or TrueType font into the engine's vector font format, taking the letters of Latin-1 and
// Latin Extended-A that it lacks, and a stand-in for the letters of other scripts, from a second font, if one is named:
//
//   fontconverter /usr/share/fonts/opentype/cabin/Cabin-Bold.otf assets/fonts/heading.mvec
//                 /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf   (on the same line)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fontreader.h"
#include "mvecwriter.h"

namespace {

int Fail(const char* fileName, const char* reason) {
  std::fprintf(stderr, "fontconverter: %s: %s\n", fileName, reason);
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  using fontconverter::Glyph;
  if (argc != 3 && argc != 4) {
    std::fputs("usage: fontconverter FONT OUTPUT.mvec [FILL-IN-FONT]\n", stderr);
    return EXIT_FAILURE;
  }
  const char* inputName = argv[1];
  const char* outputName = argv[2];
  const char* fillInName = argc == 4 ? argv[3] : nullptr;

  const std::vector<Glyph> glyphs = fontconverter::ReadFont(inputName, fillInName);
  if (glyphs.empty()) {
    return Fail(fillInName ? fillInName : inputName,
                fillInName ? "cannot fill in the letters: one of the fonts cannot be read or has no capital H"
                           : "cannot be read as an outline font with Unicode characters");
  }
  if (glyphs.size() > UINT16_MAX) return Fail(inputName, "has more characters than the format can hold");
  if (std::none_of(glyphs.begin(), glyphs.end(), [](const Glyph& glyph) { return glyph.code == U'W'; })) {
    return Fail(inputName, "has no W, by whose height the engine sizes a font");
  }

  std::ofstream output(outputName, std::ios::binary);
  output << fontconverter::WriteMvec(glyphs);
  output.close();
  return output ? EXIT_SUCCESS : Fail(outputName, "cannot be written");
}
