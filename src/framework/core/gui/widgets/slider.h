#pragma once

#include <memory>

#include "framework/core/gui/windowelement.h"

class mtISprite;
class mtITextSprite;

/// A knob on a horizontal bar, for a number from 0 to 1 that belongs to its screen. The number follows a drag as it
/// goes; the action runs once, when the drag ends.
class mtCSlider : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "Slider";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCSlider>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  bool OnPointerDown(const mtPoint& point) override { return DispatchPointerMove(point); }
  bool OnPointerMove(const mtPoint& point) override;
  bool OnDragStart(const mtPoint& point) override;
  bool OnDrag(const mtPoint& point) override;
  bool OnDragEnd(const mtPoint& point) override;

  /// Moves the knob to the number, which must outlive the slider.
  void BindValue(float* value);

 private:
  void CreateTrack(const KeyValueTable& attributes);
  void UpdateKnob(bool active);
  bool HitsKnob(const mtPoint& point) const;
  int GetTrackStart() const { return -(range_ / 2); }

  std::shared_ptr<mtISprite> midBar_;
  std::shared_ptr<mtISprite> leftBar_;
  std::shared_ptr<mtISprite> rightBar_;
  std::shared_ptr<mtISprite> knob_;
  std::shared_ptr<mtISprite> activeKnob_;
  std::shared_ptr<mtITextSprite> caption_;
  int range_ = 0;  ///< The length of the track.
  int knobX_ = 0;
  int grabOffset_ = 0;  ///< From the pointer to the knob, during a drag.
  float* value_ = nullptr;
};
