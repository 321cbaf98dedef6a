#pragma once

#include <functional>

namespace FH50 {

struct TEngineEvent;

/// The five ways in which the engine calls the game, all on the main thread. Any but `event` may be left empty.
struct TGameCallbacks {
  /// Called once, before the main loop. False skips the loop.
  std::function<bool(const char* commandLine)> init;
  /// Called for every event. Answering false to a mouse, key or character event ends the main loop.
  std::function<bool(const TEngineEvent& event)> event;
  /// Draws one frame. Not called while rendering is paused.
  std::function<void()> frame;
  /// Called once a frame, before `frame`.
  std::function<void(float elapsedSeconds)> poll;
  /// Called once, after the main loop or a failed `init`.
  std::function<void()> shutdown;
};

}  // namespace FH50
