#pragma once

#include <memory>

#include "framework/core/gui/widgets/textbutton.h"

/// A text button that ignores the player until its bar has filled. Outside casual mode that takes twice as long, and
/// the bar stands still while the level is paused.
class mtCDelayedTextButton : public mtCTextButton {
 public:
  static constexpr const char* kTypeName = "DelayedTextButton";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCDelayedTextButton>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;
  void Update(int elapsedMs) override;
  bool OnPointerMove(const mtPoint& point) override;
  bool OnTap(const mtPoint& point, int tapCount, int fingerCount) override;
  bool KeyPressed(mtKeyCode code) override;

  bool IsEnabled() const { return elapsedMs_ >= delayMs_; }

 private:
  void LoadFill(const KeyValueTable& attributes);
  void Configure(const KeyValueTable& attributes);
  void ShowFill();

  std::shared_ptr<mtISprite> fillSprite_;
  mtPoint fillOffset_;
  int64_t elapsedMs_ = 0;
  int64_t delayMs_ = 10000;
  bool keepsFullWidth_ = false;
  bool keepsFullHeight_ = false;
  bool invertBar_ = false;  ///< It empties instead of filling, and hangs from its top edge.
};
