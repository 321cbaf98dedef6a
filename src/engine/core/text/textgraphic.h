#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/base/string.h"
#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vector.h"
#include "engine/core/text/textflags.h"
#include "engine/core/text/textlayout.h"

namespace FH50 {

class TTexture;

/// A block of marked-up text (see markup.h) in a box. It is laid out again whenever a setter changes something that the
/// layout depends on. Main thread only.
class TTextGraphic {
 public:
  /// `flags` are those of textflags.h, `size` is the line height in pixels, and an empty `face` is the built-in font.
  static std::unique_ptr<TTextGraphic> Create(const TString& text, int width, int height, int flags,
                                              const TString& face, int size, const TColor& colour);

  void SetText(const TString& text);
  void SetFont(const TString& face);
  void SetFontSize(int size);
  void SetFlags(int flags);
  void SetSize(int width, int height);
  void SetColour(const TColor& colour);
  /// Turns the text clockwise about a point of its box.
  void SetRotation(float degrees, int centreX, int centreY);
  /// Extra pixels between lines.
  void SetLineSpacing(int pixels) { lineSpacing_ = pixels; }
  /// The first line to draw. A fraction moves the text up by that share of the font size.
  void SetScroll(float lines) { scroll_ = lines; }

  const TString& GetText() const { return text_; }
  const TString& GetFont() const { return font_.face; }
  int GetFontSize() const { return font_.size; }
  const TColor& GetColour() const { return font_.colour; }
  int GetFlags() const { return flags_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  float GetScroll() const { return scroll_; }
  const TTextLayout& GetLayout() const { return layout_; }
  int GetLineCount() const { return static_cast<int>(layout_.lines.size()); }

  /// Draws with the box's top-left corner at `position`: through the renderer, inside 2-D drawing, or straight into the
  /// pixels of `target`. A line that would reach below `clipHeight` is left out whole.
  void Draw(const TVec2& position, uint32_t clipHeight, float scale = 1, float alpha = 1,
            const std::shared_ptr<TTexture>& target = nullptr) const;

  /// The id of the link at a point of the unscaled box; empty when there is none.
  TString LinkAt(const TVec2& point) const;
  /// Shows the link at the point, if one is given, in its hover colour. True when the text must be drawn again.
  bool SetHoverPoint(const TVec2* point);

  /// What the text covers of the box when it is drawn at `scale`.
  TRect GetBounds(float scale) const;
  /// The scroll position that shows the end of the text; 0 when all lines fit the box.
  int GetFirstFittingLine(float scale) const;

  /// Whether the graphic's font, or with `allowDefault` the fallback font, can show the character.
  bool HasGlyph(char32_t code, bool allowDefault) const;

 private:
  friend class TTextDrawContext;

  TTextGraphic() = default;

  template <typename T>
  void Change(T& field, const T& value);
  void LayOut();
  /// The lines from the scroll position on.
  std::span<const TTextLine> GetShownLines() const;

  TString text_;
  std::u32string characters_;
  TFontSpec font_;
  int width_ = 0;
  int height_ = 0;
  int flags_ = 0;
  TTextLayout layout_;

  float cos_ = 1;
  float sin_ = 0;
  TVec2 rotationCentre_;
  int lineSpacing_ = 0;
  float scroll_ = 0;
  TString hoverLink_;
};

}  // namespace FH50
