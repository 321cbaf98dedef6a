#pragma once

#include <array>
#include <memory>

#include "framework/core/gui/widgets/clickable.h"

class mtISprite;
class mtITextSprite;

/// A captioned toggle for a boolean that belongs to its screen.
class mtCCheckBox : public mtCClickable {
 public:
  static constexpr const char* kTypeName = "CheckBox";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCCheckBox>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  /// The boolean must outlive the check box. An unbound one is always off.
  virtual void BindValue(bool* value);
  bool GetValue() const { return value_ && *value_; }
  /// Sets the bound boolean and shows it, without running the action.
  void SetValue(bool on);
  /// Flips the boolean, runs the action and shows what the action left. The action may delete the check box.
  virtual void Toggle();

  /// A leading "&" marks the shortcut key.
  void SetCaption(const TString& text);

  bool HitTest(const mtPoint& point) const override;
  const std::shared_ptr<mtISprite>& GetShownImage() const { return images_[shownImage_]; }

 protected:
  void ShowHighlight(bool highlighted) override;
  void Activate() override { Toggle(); }

 private:
  enum Image { kOff, kOffOver, kOn, kOnOver, kImageCount };

  void CreateImages(const KeyValueTable& attributes);

  std::array<std::shared_ptr<mtISprite>, kImageCount> images_;
  Image shownImage_ = kOff;
  std::shared_ptr<mtITextSprite> caption_;
  bool* value_ = nullptr;
};
