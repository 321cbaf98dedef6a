#pragma once

#include <array>
#include <memory>

#include "engine/core/windows/message.h"
#include "engine/core/windows/window.h"

namespace FH50 {

class TImage;
class TTexture;

/// A thumb on a rail, with a value from 0 to 1; "Slider" in scripts. It takes its length from the description and its
/// thickness from its pictures, and delivers its messages straight to its parent.
class TSlider : public TWindow {
 public:
  FH50_CLASS(TSlider, TWindow);

  TSlider();

  float GetValue() const { return value_; }
  /// Clamps the value and, unless `silent`, reports kSliderValChanged.
  void SetValue(float value, bool silent);
  /// The pieces are drawn upright: the middle one is stretched, and all are transposed for a horizontal slider.
  void SetRail(std::shared_ptr<TTexture> top, std::shared_ptr<TTexture> middle, std::shared_ptr<TTexture> bottom);
  void SetThumbImages(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollover);
  /// Null once a script has destroyed it.
  TImage* GetThumb() const;

  void Init(const TWindowStyle& style) override;
  void Draw() override;
  /// Grabs the thumb; beside it, reports kSliderPageUp or kSliderPageDown and leaves the value to the script.
  bool OnMouseDown(TPoint point) override;
  bool OnMouseUp(TPoint point) override;
  bool OnMouseMove(TPoint point) override;
  bool OnMouseLeave() override;

 private:
  int32_t Along(TPoint point) const { return horizontal_ ? point.x : point.y; }
  int32_t Across(TPoint point) const { return horizontal_ ? point.y : point.x; }
  double GetTravel() const;
  bool IsOnThumb(TPoint point) const;
  void PositionThumb();
  void FitCrossSize();
  void HighlightThumb(bool highlighted);
  void FollowPointer(TPoint point);
  void DrawRailPiece(const std::shared_ptr<TTexture>& texture, float start, float length) const;
  void Report(MessageType type);

  TWindowRef thumb_;
  std::shared_ptr<TTexture> normalThumb_;
  std::shared_ptr<TTexture> rolloverThumb_;
  std::array<std::shared_ptr<TTexture>, 3> rail_;  ///< Top, middle, bottom.
  float value_ = 0;
  float scale_ = 1;
  int32_t crossOffset_ = 0;  ///< Of the thumb, across the rail.
  TPoint grabPoint_;         ///< In the thumb's coordinates.
  bool horizontal_ = false;
  bool dragging_ = false;
  bool initialised_ = false;
};

}  // namespace FH50
