#pragma once

#include <utility>

#include "framework/entities/sceneeffect.h"
#include "framework/platform/paths/straightpath.h"

/// A reward on its way from a find to the score box, as a streak of particles.
class CScoreTrail {
 public:
  CScoreTrail(int amount, const mtPoint& start, const mtPoint& end, mtISpriteBase& parent);

  /// The amount, which the trail no longer carries afterwards.
  int TakeAmount() { return std::exchange(amount_, 0); }
  /// Answers true, without moving, once the trail has arrived.
  bool Step(int elapsedMs);

 private:
  int amount_;
  mtCStraightPath path_;
  mtCSceneEffect backEffect_;
  mtCSceneEffect frontEffect_;
};
