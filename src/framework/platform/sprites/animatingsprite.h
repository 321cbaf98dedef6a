#pragma once

#include <memory>

#include "framework/platform/sprites/spritebase.h"
#include "framework/platform/types.h"

/// Plays the timeline "main" of an animation description. It stands still until Play or SetVisible(true), each of which
/// starts "main" again. All animating sprites share one clock, so SetActive on any of them holds or releases them all.
class mtIAnimatingSprite : public mtISpriteBase {
 public:
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  /// Whether "main" ends with a jump.
  virtual bool IsLooping() const = 0;
  virtual int GetFrame() const = 0;
  /// Scales the position and the scale that the sprite had at the first zoom, then shifts it.
  virtual void Zoom(float factor, int dx, int dy) = 0;

  // These three work in the space that the parent's position is given in.
  virtual mtPoint GetBoundsCentre() const = 0;
  /// Whether the present frame's alpha at the point reaches the threshold.
  virtual bool HitTest(const mtPoint& point, int threshold) = 0;
  /// Whether the other sprite's position lies on the present frame.
  virtual bool HitTestAt(const std::shared_ptr<mtISpriteBase>& other) = 0;
};

/// A missing description gives a sprite of size 0 that draws nothing and is never hit.
std::shared_ptr<mtIAnimatingSprite> CreateAnimatingSprite(const TString& name);
