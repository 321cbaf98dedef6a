#pragma once

#include <memory>

#include "framework/platform/sprites/spritebase.h"

/// A sprite without a picture, which moves, scales, turns and hides its children together. It ignores colours.
class mtIEmptySprite : public mtISpriteBase {
 public:
  /// Must be called once, before anything else.
  virtual void Init() = 0;
  virtual void Rotate(float radians) = 0;
  virtual void SetRotation(float radians) = 0;
  virtual void SetScaleXY(float scaleX, float scaleY) = 0;
};

std::shared_ptr<mtIEmptySprite> CreateEmptySprite();
