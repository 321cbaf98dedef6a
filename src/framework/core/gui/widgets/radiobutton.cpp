#include "framework/core/gui/widgets/radiobutton.h"

void mtCRadioButton::ReadAttributes(const KeyValueTable& attributes) {
  selected_ = GetTableString(attributes, "radioValue") == "true";
  radioGroup_ = GetTableInt(attributes, "radioGroup", 0);
  mtCCheckBox::ReadAttributes(attributes);
}

bool mtCRadioButton::OnTap(const mtPoint& point, int /*tapCount*/, int /*fingerCount*/) {
  if (!EndPress()) return false;
  if (!HitTest(point)) return true;
  if (selected_) {
    ShowHighlight(false);
  } else {
    Select();
  }
  return true;
}

void mtCRadioButton::Select() {
  ClearGroup();
  mtCCheckBox::Toggle();
}

void mtCRadioButton::ClearGroup() {
  if (!GetParent()) return;
  for (const auto& sibling : GetParent()->GetChildren()) {
    auto* other = dynamic_cast<mtCRadioButton*>(sibling.get());
    if (other && other != this && other->radioGroup_ == radioGroup_) other->SetValue(false);
  }
}
