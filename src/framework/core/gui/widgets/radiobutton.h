#pragma once

#include "framework/core/gui/widgets/checkbox.h"

/// A check box with a boolean of its own. Selecting it clears those of its siblings that have the same group number.
class mtCRadioButton : public mtCCheckBox {
 public:
  static constexpr const char* kTypeName = "RadioButton";

  mtCRadioButton() { mtCCheckBox::BindValue(&selected_); }

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCRadioButton>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;
  bool OnTap(const mtPoint& point, int tapCount, int fingerCount) override;

  /// The value cannot be rebound.
  void BindValue(bool* /*value*/) override {}
  void Toggle() override { Select(); }

  /// Clears the group, flips this button and runs its action. Only a tap spares one that is already selected.
  void Select();

 private:
  void ClearGroup();

  bool selected_ = false;
  int radioGroup_ = 0;
};
