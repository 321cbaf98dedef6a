#include "framework/core/gui/widgets/widgetsprites.h"

#include <vector>

#include "engine/core/base/contentlog.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/font.h"
#include "framework/platform/text/markup.h"
#include "framework/platform/textures/texturemanager.h"

std::shared_ptr<mtISprite> LoadImageSprite(const TString& fileName, bool withHitMask) {
  return CreateSprite(gTextureManager->LoadTexture(fileName, withHitMask));
}

TextAlignment ReadTextAlignment(const KeyValueTable& attributes) {
  const TString formatting = GetTableString(attributes, "textHFormatting");
  if (formatting == "left") return TextAlignment::kLeft;
  return formatting == "right" ? TextAlignment::kRight : TextAlignment::kCentre;
}

TString ReadLocalisedText(const KeyValueTable& attributes) {
  return gStringTable->GetString(GetTableString(attributes, "text"));
}

void CheckLettersOf(const TString& label, const TString& text, const mtITextSprite& sprite) {
  constexpr char32_t kSoftHyphen = 0xAD;
  TString lacking;
  for (int index = 0; index < text.Length(); ++index) {
    const char32_t letter = text.CharAt(index);
    if (letter <= U' ' || letter == kSoftHyphen || sprite.CanDraw(letter)) continue;
    if (!lacking.Contains(TString(letter))) lacking += letter;
  }
  if (lacking.IsEmpty()) return;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, {"strings.xml"},
                             TStringFormat::Format("the string %s, \"%s\", has letters that the typeface lacks, so "
                                                   "each shows as a stand-in mark: %s",
                                                   label, text, lacking));
}

bool TakesNoMoreLinesThan(mtITextSprite& sprite, const TString& text, const TString& other) {
  sprite.SetText(other);
  const int height = sprite.GetTextHeight();
  sprite.SetText(text);
  return sprite.GetTextHeight() <= height;
}

bool IsCombiningMark(char32_t character) { return character >= 0x300 && character <= 0x36F; }

void ShowWithName(mtITextSprite& sprite, const TString& format, const TString& name) {
  // Pixels on each side that a name leaves free, so that it never touches the frame of a slot or a ribbon's fold.
  constexpr int kMargin = 8;
  const TString oneLetter = TStringFormat::Format(format, TString("x"));
  const auto fits = [&sprite, &oneLetter](const TString& text) {
    return TakesNoMoreLinesThan(sprite, text, oneLetter) && sprite.GetTextWidth() <= sprite.GetWidth() - 2 * kMargin;
  };
  const TString whole = TStringFormat::Format(format, EscapeMarkup(name));
  // A box without room to measure against shows the name as it stands.
  if (sprite.GetWidth() <= 2 * kMargin) {
    sprite.SetText(whole);
    return;
  }
  if (fits(whole)) return;

  // The lengths that the name may be cut to, longest last; where one fits, every shorter one does.
  std::vector<int> cuts;
  for (int length = 0; length < name.Length(); ++length) {
    if (length == 0 || !IsCombiningMark(name.CharAt(length))) cuts.push_back(length);
  }
  const auto shortened = [&format, &name](int length) {
    TString kept = name.Substring(0, length);
    while (kept.HasText() && kept.CharAt(kept.Length() - 1) == U' ') kept.Erase(kept.Length() - 1);
    return TStringFormat::Format(format, EscapeMarkup(kept) + "\u2026");
  };
  size_t fitting = 0;
  for (size_t low = 1, high = cuts.size(); low < high;) {
    const size_t middle = (low + high) / 2;
    if (fits(shortened(cuts[middle]))) {
      fitting = middle;
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  sprite.SetText(shortened(cuts[fitting]));
}

std::shared_ptr<mtITextSprite> CreateCaption(mtCWindow& window, const KeyValueTable& attributes, const mtPoint& boxSize,
                                             const TString& text) {
  auto caption = CreateTextSprite({
      .font = GetFont(GetTableString(attributes, "font"), GetTableInt(attributes, "lineSize", 0)),
      .text = text,
      .colour = CreateColour(1.0f, 1.0f, 1.0f, 1.0f),
      .width = boxSize.x,
      .height = boxSize.y,
      .alignment = ReadTextAlignment(attributes),
  });
  caption->SetPosition({GetTableInt(attributes, "textXOff", 0), GetTableInt(attributes, "textYOff", 0)});
  window.GetSprite()->AddTextSpriteChild(caption);
  if (const TString label = GetTableString(attributes, "text"); label.HasText()) CheckLettersOf(label, text, *caption);
  return caption;
}
