#pragma once

#include <memory>
#include <span>

#include "framework/core/gui/windowelement.h"
#include "framework/platform/sprites/textsprite.h"

/// Opaque white, the usual colour of a text, a light and a tile.
inline constexpr uint32_t kWhiteColour = 0xFFFFFFFF;
/// A colour of 0xRRGGBBAA.
std::shared_ptr<mtIColour> CreateColourOf(uint32_t rgba);
/// A colour that content writes (ParseColourText), or white where the text is no colour.
std::shared_ptr<mtIColour> ParseColour(const TString& text);

/// Shows a text, which may hold markup tags, in a box of the window's size.
class mtCTextBox : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "TextBox";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCTextBox>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  /// Creates the text sprite. A layout and the window manager both do it; the operations below need it.
  void CreateText(int lineSize, const TString& font, const TString& textKey, TextAlignment alignment,
                  const std::shared_ptr<mtIColour>& colour, const mtStereoPlacement& stereo = {});

  virtual TString GetText() const;
  virtual void SetText(const TString& text);
  /// Shows `format` with a player's name in place of its "%s", shortened where it does not fit (see ShowWithName).
  void SetTextWithName(const TString& format, const TString& name, std::span<const int> sizes = {});
  /// Shows the string table's text for a label.
  void SetTextFromTable(const TString& key);
  void SetTextColour(const std::shared_ptr<mtIColour>& colour);

  const std::shared_ptr<mtITextSprite>& GetTextSprite() const { return textSprite_; }

 private:
  std::shared_ptr<mtITextSprite> textSprite_;
};
