#pragma once

#include "framework/core/input/keyinputhandler.h"
#include "framework/platform/types.h"

/// How far a scene is zoomed and scrolled. Only platforms with small screens allow either.
struct mtCSceneScroller {
  mtCSceneScroller();

  /// Back to the whole scene.
  void Reset();
  /// Zooms with "H" and "Y" and scrolls with "I", "K", "J" and "L", where dragging is allowed. True when it did.
  bool HandleKey(mtKeyCode code);

  bool allowsDrag;
  float defaultZoom = 1.0f;
  float zoom = 1.0f;
  mtPoint offset;
};
