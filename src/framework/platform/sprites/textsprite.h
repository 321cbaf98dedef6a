#pragma once

#include <cstdint>
#include <memory>

#include "framework/platform/sprites/spritebase.h"
#include "framework/platform/types.h"

class mtIFont;

enum class TextAlignment : uint32_t { kLeft = 0, kCentre = 1, kRight = 2 };

struct mtTextSpriteDesc {
  std::shared_ptr<mtIFont> font;
  TString text;  ///< May hold the engine's formatting tags.
  std::shared_ptr<mtIColour> colour;
  int width = 0;   ///< The box's size, of which the low 16 bits count.
  int height = 0;  ///< The box is made twice as high.
  TextAlignment alignment = TextAlignment::kLeft;
};

/// Text in a box, centred vertically. SetPosition places the centre of the box whatever the alignment, but GetPosition
/// answers the anchor: the box's left edge, centre or right edge. The sprite has no scale of its own.
class mtITextSprite : public mtISpriteBase {
 public:
  virtual void SetText(const TString& text) = 0;
  virtual TString GetText() const = 0;
  /// The width and the height of the text as laid out; GetWidth is that of the box.
  virtual int GetTextWidth() const = 0;
  virtual int GetTextHeight() const = 0;
  virtual void SetBoxSize(int width, int height) = 0;
  /// Leaves the anchor where it is until the next SetPosition.
  virtual void SetAlignment(TextAlignment alignment) = 0;
  /// Whether the sprite's own typeface draws the character, without falling back to another font.
  virtual bool HasGlyph(char32_t character) const = 0;
  /// Whether the character is drawn at all, by the sprite's typeface or by the font that supplies what it lacks.
  virtual bool CanDraw(char32_t character) const = 0;
};

std::shared_ptr<mtITextSprite> CreateTextSprite(const mtTextSpriteDesc& description);
