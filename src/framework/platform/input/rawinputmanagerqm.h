#pragma once

#include "framework/platform/input/rawinputmanager.h"

/// Feeds gGameInputManager and gKeyInputHandler from the engine's events, and keeps the cursor at the pointer.
class mtCRawInputManagerQM final : public mtIRawInputManager {
 public:
  bool HandleEngineEvent(const FH50::TEngineEvent& event) override;
  mtPoint PointFromEvent(const mtPoint& point) const override;

 private:
  bool HandlePointerEvent(const FH50::TEngineEvent& event);
  void UpdateCursor(const mtPoint& point);
  /// For when the pointer leaves the game area. A button that is still held is released where it was last seen.
  void CancelInput();

  mtPoint lastPoint_;  ///< In display-centred pixels.
  bool pressed_ = false;
};
