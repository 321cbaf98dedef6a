#pragma once

#include "framework/platform/point.h"
#include "framework/platform/service.h"

namespace FH50 {
struct TEngineEvent;
}

/// Where the engine's input enters the framework. The axes and buttons are those of a game pad, which this platform
/// does not have.
class mtIRawInputManager {
 public:
  virtual ~mtIRawInputManager() = default;

  /// Hands a pointer event to the game input manager and a key or character to the key input handler. Answers whether
  /// the event was of any use.
  virtual bool HandleEngineEvent(const FH50::TEngineEvent& event) = 0;
  /// Turns display-centred pixels into scene units.
  virtual mtPoint PointFromEvent(const mtPoint& point) const = 0;

  virtual float GetAxisX() const { return 0.0f; }
  virtual float GetAxisY() const { return 0.0f; }
  virtual bool IsButtonDown(int /*button*/) const { return false; }
  virtual bool ButtonQueryB(int /*button*/) const { return false; }
  /// Called at the start of every tick.
  virtual void Update() {}
};

inline Service<mtIRawInputManager> gRawInputManager;
