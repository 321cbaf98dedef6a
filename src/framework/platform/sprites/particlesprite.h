#pragma once

#include <memory>

#include "framework/platform/sprites/spritebase.h"
#include "framework/platform/types.h"

/// Runs a Lua particle script. The effect waits until it is first drawn.
class mtIParticleSprite : public mtISpriteBase {
 public:
  /// Shifts the particles as they are drawn, without moving the emitter.
  virtual void SetParticleOffset(const mtPoint& offset) = 0;
  virtual mtPoint GetParticleOffset() const = 0;
  /// Runs the script again from its start.
  virtual void Restart() = 0;
  /// Whether the script has declared itself finished. One that failed to load never does.
  virtual bool IsDone() const = 0;
  /// Whether a new effect should be placed at its owner's position.
  virtual bool StartsAtOwnerPosition() const { return true; }
};

std::shared_ptr<mtIParticleSprite> CreateParticleSprite(const TString& scriptName);
