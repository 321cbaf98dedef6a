#pragma once

#include <string_view>
#include <vector>

#include "engine/core/text/markup.h"

namespace FH50 {

class TMiniVecFont;

/// Neighbouring characters of one line that share a font and a style.
struct TTextRun {
  const TMiniVecFont* font = nullptr;
  float scale = 0;   ///< From font units to quarter pixels.
  int size = 0;      ///< The line height it asks for, in pixels.
  int baseline = 0;  ///< Quarter pixels below the top of the line.
  TColor colour;
  TTextStyle style;
  size_t begin = 0;     ///< Its characters in the marked-up text; there are escapes among them but no tags.
  size_t end = 0;       ///< Exclusive.
  int startX = 0;       ///< Pixels from the start of the line.
  int endX = 0;         ///< Exclusive.
  bool cursor = false;  ///< A caret follows it.
  int tabPosition = 0;  ///< Where the pen goes after it, in quarter pixels; 0 leaves the pen alone.

  /// How far the pen moves, in quarter pixels, so that this run does not overlap the one before where the slant
  /// changes.
  float GetSlantGap(bool previousItalic) const;
};

struct TTextLine {
  int height = 0;              ///< Pixels.
  float wideOutline = 0;       ///< The widest outline of its runs that are spaced by their outlines.
  int baseline = 0;            ///< Quarter pixels below its top.
  int xOffset = 0;             ///< The pixel of the box that the line is aligned to.
  float xShift = 0;            ///< From there to the start of the line; unlike the offset, this scales with the text.
  std::vector<TTextRun> runs;  ///< Never empty.
};

struct TTextLayout {
  std::vector<TTextLine> lines;
  int textHeight = 0;  ///< The heights of all lines, without the spacing between them.
  int yOrigin = 0;     ///< The pixel row of the box that the text is aligned to.
  float yShift = 0;    ///< From there to the top of the text; scales with the text.
};

/// Breaks a text into lines that fit a box of `width` by `height` pixels and places them by `flags` (see textflags.h).
TTextLayout LayOutMarkedUpText(std::u32string_view text, const TFontSpec& font, int width, int height, int flags);

/// Characters that show nothing of their own: controls, marks of where a line may break or a word joins, of the
/// direction of writing, and selectors of a variant of the letter before them.
bool ShowsNothing(char32_t character);

/// Characters that draw as blank space, the space and the no-break space among them.
bool IsBlank(char32_t character);

/// What is drawn for a character that no font of its text has: a blank for a blank, nothing for a character that shows
/// nothing anyway, as a control or a zero-width space, and for any other the stand-in of the font format, so that a
/// name in a script that the typeface lacks still shows a mark for each of its letters.
char32_t StandInFor(char32_t character);

/// The glyph that shows a character of a run in `font`: its own or, where the font lacks it, that of its stand-in.
/// Layout leaves a character in a run whose font lacks it only where no font of the text has it, and puts one whose
/// stand-in that font lacks in a run of the font that has the stand-in; `kNoGlyph` when neither has it.
int FindShownGlyph(const TMiniVecFont& font, char32_t character);

/// The character at `index`, which moves past it and past the escape before it, if any.
inline char32_t TakeCharacter(std::u32string_view text, size_t& index) {
  if (text[index] == kMarkupEscape && index + 1 < text.size()) ++index;
  return text[index++];
}

}  // namespace FH50
