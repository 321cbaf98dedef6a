#include "framework/core/gui/widgets/slider.h"

#include <algorithm>

#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/platform/sprites/emptysprite.h"

namespace {

constexpr mtPoint kCaptionMargin(0, 2);

}  // namespace

void mtCSlider::ReadAttributes(const KeyValueTable& attributes) {
  CreateTrack(attributes);
  const mtPoint lineSize(GetTableInt(attributes, "width", 0), GetTableInt(attributes, "lineSize", 0));
  caption_ = CreateCaption(*this, attributes, lineSize + kCaptionMargin, ReadLocalisedText(attributes));
  mtCWindow::ReadAttributes(attributes);
}

void mtCSlider::CreateTrack(const KeyValueTable& attributes) {
  const auto addImage = [&](const char* key, bool withHitMask) {
    auto image = LoadImageSprite(GetTableString(attributes, key), withHitMask);
    GetSprite()->AddSpriteChild(image);
    return image;
  };
  midBar_ = addImage("imageBarMid", false);
  leftBar_ = addImage("imageBarLeft", false);
  rightBar_ = addImage("imageBarRight", false);
  knob_ = addImage("imageKnob", true);
  activeKnob_ = addImage("imageKnobActive", true);

  range_ = GetTableInt(attributes, "width", 0);
  if (range_ > 0) {
    midBar_->SetWidth(range_);
  } else {
    range_ = midBar_->GetWidth();
  }
  leftBar_->SetPosition({-(leftBar_->GetWidth() / 2 + range_ / 2), 0});
  rightBar_->SetPosition({rightBar_->GetWidth() / 2 + range_ / 2, 0});
  UpdateKnob(false);
}

void mtCSlider::BindValue(float* value) {
  value_ = value;
  if (!value) return;
  knobX_ = GetTrackStart() + std::clamp(TruncateToInt(static_cast<float>(range_) * *value), 0, range_);
  UpdateKnob(false);
}

void mtCSlider::UpdateKnob(bool active) {
  knob_->SetPosition({knobX_, 0});
  activeKnob_->SetPosition({knobX_, 0});
  knob_->SetVisible(!active);
  activeKnob_->SetVisible(active);
}

bool mtCSlider::HitsKnob(const mtPoint& point) const {
  return (knob_->IsVisible() ? knob_ : activeKnob_)->HitTestPoint(point, kAnyOpaquePixel);
}

bool mtCSlider::OnPointerMove(const mtPoint& point) {
  if (HitsKnob(point)) {
    if (gWindowManager->TryCapture(this)) UpdateKnob(true);
  } else if (gWindowManager->GetCapturedWindow() == this) {
    UpdateKnob(false);
    gWindowManager->ReleaseCapture();
  }
  return false;
}

bool mtCSlider::OnDragStart(const mtPoint& point) {
  if (!HitsKnob(point) || !gWindowManager->TryCapture(this)) return false;
  grabOffset_ = knobX_ - point.x;
  UpdateKnob(true);
  return true;
}

bool mtCSlider::OnDrag(const mtPoint& point) {
  if (gWindowManager->GetCapturedWindow() != this) return false;
  const int start = GetTrackStart();
  knobX_ = std::clamp(point.x + grabOffset_, start, start + range_);
  if (value_ && range_ > 0) *value_ = static_cast<float>(knobX_ - start) / static_cast<float>(range_);
  UpdateKnob(true);
  return true;
}

bool mtCSlider::OnDragEnd(const mtPoint& point) {
  if (!OnDrag(point)) return false;
  UpdateKnob(false);
  RunAction();
  gWindowManager->ReleaseCapture();
  return true;
}
