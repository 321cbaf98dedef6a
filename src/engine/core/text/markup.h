#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/math/color.h"

// Text may hold these tags. Names ignore case and match by prefix, values need quotes, and an unknown tag is dropped. A
// backslash makes the next character plain text.
//
//   <br pad="4">  </p>                               end the line, with extra pixels below it
//   <b>  <i>  <u>                                    bold, italic, underlined
//   <left>  <center>  <right>                        end the line and align the following ones
//   <font face="f.mvec" size="20" color="rrggbbaa">  the alpha is optional
//   <outline size="2" color="rrggbb" track="wide">   "wide" spaces the letters by the outline
//   <a id="name" color="rrggbb">                     a link, and its colour under the pointer
//   <tab pos="100">                                  moves the pen to a pixel of the line
//   <cursor>                                         a caret

namespace FH50 {

inline constexpr char32_t kMarkupEscape = U'\\';
/// An outline takes time to draw as its width grows, long past any width that still looks like an outline.
inline constexpr int kWidestOutline = 64;

/// The markup that shows `text` as it stands.
TString EscapeMarkup(TString text);

struct TFontSpec {
  TString face;
  int size = 16;  ///< The line height in pixels.
  TColor colour;
};

/// What the tags so far say about the look of the text, apart from its font.
struct TTextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TString linkId;  ///< Empty outside a link.
  TColor linkColour;
  float outlineWidth = 0;
  TColor outlineColour;
  bool wide = false;  ///< Letters stand apart by their outlines.
};

/// What one tag asks of the layout.
struct TMarkupEffect {
  size_t consumed = 0;  ///< The tag's length in characters.
  bool lineBreak = false;
  int pad = 0;
  bool cursor = false;
  bool alignmentChanged = false;
  int tabPosition = 0;  ///< Quarter pixels; 0 is no tab.
};

/// The effect of all tags before a place in a text.
class TMarkupState {
 public:
  /// The state at the start of a text whose own font is `base`.
  explicit TMarkupState(const TFontSpec& base) : fonts_{base} {}

  /// Applies the tag that starts at `position`; nothing when none does.
  std::optional<TMarkupEffect> ParseTextMarkup(std::u32string_view text, size_t position);

  const TFontSpec& GetFont() const { return fonts_.back(); }
  const TTextStyle& GetStyle() const { return style_; }
  /// A horizontal alignment flag; nothing while the text's own flags apply.
  std::optional<int> GetAlignment() const;

 private:
  void ApplyTag(const TString& tag, TMarkupEffect& effect);
  bool ApplySwitchTag(const TString& tag);
  bool ApplyAlignmentTag(const TString& tag);
  void OpenLink(const TString& tag);
  void OpenFont(const TString& tag);
  void OpenOutline(const TString& tag);

  std::vector<TFontSpec> fonts_;
  std::vector<int> alignments_;
  TTextStyle style_;
};

}  // namespace FH50
