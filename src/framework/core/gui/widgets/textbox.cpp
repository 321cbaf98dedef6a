#include "framework/core/gui/widgets/textbox.h"

#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/font.h"

std::shared_ptr<mtIColour> CreateColourOf(uint32_t rgba) {
  const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
  return CreateColour(channel(24), channel(16), channel(8), channel(0));
}

std::shared_ptr<mtIColour> ParseColour(const TString& text) {
  return CreateColourOf(ParseColourText(text).value_or(kWhiteColour));
}

void mtCTextBox::ReadAttributes(const KeyValueTable& attributes) {
  SetSize(GetTableInt(attributes, "width", 0), GetTableInt(attributes, "height", 0));
  mtCWindow::ReadAttributes(attributes);
  CreateText(GetTableInt(attributes, "lineSize", 0), GetTableString(attributes, "font"),
             GetTableString(attributes, "text"), ReadTextAlignment(attributes),
             CreateColourOf(GetTableColour(attributes, "colour", kWhiteColour)), mtStereoPlacement::Read(attributes));
}

void mtCTextBox::CreateText(int lineSize, const TString& font, const TString& textKey, TextAlignment alignment,
                            const std::shared_ptr<mtIColour>& colour, const mtStereoPlacement& stereo) {
  textSprite_ = CreateTextSprite({
      .font = GetFont(font, lineSize),
      .text = gStringTable->GetString(textKey),
      .colour = colour,
      .width = GetWidth(),
      .height = GetHeight(),
      .alignment = alignment,
  });
  stereo.ApplyTo(*textSprite_);
  GetSprite()->AddTextSpriteChild(textSprite_);
  if (textKey.HasText()) CheckLettersOf(textKey, GetText(), *textSprite_);
}

TString mtCTextBox::GetText() const { return textSprite_->GetText(); }

void mtCTextBox::SetText(const TString& text) { textSprite_->SetText(text); }

void mtCTextBox::SetTextWithName(const TString& format, const TString& name, std::span<const int> sizes) {
  ShowWithName(*textSprite_, format, name, sizes);
}

void mtCTextBox::SetTextFromTable(const TString& key) {
  SetText(gStringTable->GetString(key));
  CheckLettersOf(key, GetText(), *textSprite_);
}

void mtCTextBox::SetTextColour(const std::shared_ptr<mtIColour>& colour) { textSprite_->SetColour(colour); }
