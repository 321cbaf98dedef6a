#include "framework/core/gui/widgets/widgetsprites.h"

#include "engine/core/base/contentlog.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/font.h"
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
                                                   "they show as nothing: %s",
                                                   label, text, lacking));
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
