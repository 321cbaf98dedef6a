#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/string.h"
#include "engine/core/math/color.h"
#include "engine/core/sprites/sprite.h"
#include "engine/core/text/textflags.h"

namespace FH50 {

class TTextGraphic;

/// A sprite that shows marked-up text in a box, over its drawable if it has one. The alignment (see textflags.h) places
/// the text in the box and also says which point of the box lies at the sprite's position.
///
/// The text follows the draw spec's position, angle, scale and alpha, but not its colour, mirroring or blend mode. Only
/// the drawable counts for bounds and hit tests.
class TTextSprite : public TSprite {
 public:
  FH50_CLASS(TTextSprite, TSprite);

  /// An empty `font` is the built-in one.
  static std::shared_ptr<TTextSprite> Create(int width, int height, int alignment, const TString& font, int fontSize,
                                             const TColor& colour, int32_t drawOrder = 0);

  TTextSprite(int width, int height, int32_t drawOrder);
  ~TTextSprite() override;

  void SetText(const TString& text);
  void SetColour(const TColor& colour);
  void SetFont(const TString& font);
  void SetFontSize(int size);
  void SetAlignment(int flags);
  void SetSize(int width, int height);

  TString GetText() const;
  int GetAlignment() const;
  int GetWidth() const;
  int GetHeight() const;
  /// For measuring the text.
  TTextGraphic& GetTextGraphic() const { return *textGraphic_; }

  TRect GetBounds(const TDrawSpec& parentSpec, int32_t depth = kWholeTree) override;
  /// Goes by the bounds alone, even while the sprite is hidden.
  bool HitTest(const TPoint& point, const TDrawSpec& parentSpec, int32_t threshold,
               int32_t depth = kWholeTree) override;

 protected:
  void DrawSelf(const TDrawSpec& spec) override;

 private:
  std::unique_ptr<TTextGraphic> textGraphic_;
};

}  // namespace FH50
