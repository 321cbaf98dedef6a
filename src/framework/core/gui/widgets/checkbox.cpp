#include "framework/core/gui/widgets/checkbox.h"

#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/platform/sprites/emptysprite.h"

namespace {

constexpr mtPoint kDefaultCaptionSize(100, 40);

}  // namespace

void mtCCheckBox::ReadAttributes(const KeyValueTable& attributes) {
  CreateImages(attributes);
  const mtPoint captionSize(GetTableInt(attributes, "textWidth", kDefaultCaptionSize.x),
                            GetTableInt(attributes, "textHeight", kDefaultCaptionSize.y));
  caption_ = CreateCaption(*this, attributes, captionSize, TakeShortcutFromCaption(ReadLocalisedText(attributes)));
  mtCWindow::ReadAttributes(attributes);
}

void mtCCheckBox::CreateImages(const KeyValueTable& attributes) {
  constexpr std::array<const char*, kImageCount> kKeys = {"imageOff", "imageOffOver", "imageOn", "imageOnOver"};
  for (size_t index = 0; index < images_.size(); ++index) {
    images_[index] = LoadImageSprite(GetTableString(attributes, kKeys[index]), true);
    GetSprite()->AddSpriteChild(images_[index]);
  }
  SetSize(images_[kOff]->GetWidth(), images_[kOff]->GetHeight());
  ShowHighlight(false);
}

void mtCCheckBox::BindValue(bool* value) {
  value_ = value;
  ShowHighlight(false);
}

void mtCCheckBox::SetValue(bool on) {
  if (value_) *value_ = on;
  ShowHighlight(false);
}

void mtCCheckBox::Toggle() {
  if (value_) *value_ = !*value_;
  const mtCWindowRef self(this);
  RunAction();
  if (self) ShowHighlight(false);
}

void mtCCheckBox::SetCaption(const TString& text) { caption_->SetText(TakeShortcutFromCaption(text)); }

bool mtCCheckBox::HitTest(const mtPoint& point) const {
  return GetShownImage() && GetShownImage()->HitTestPoint(point, kAnyOpaquePixel);
}

void mtCCheckBox::ShowHighlight(bool highlighted) {
  if (GetValue()) {
    shownImage_ = highlighted ? kOnOver : kOn;
  } else {
    shownImage_ = highlighted ? kOffOver : kOff;
  }
  for (const auto& image : images_) {
    if (image) image->SetVisible(image == GetShownImage());
  }
}
