#pragma once

#include "framework/platform/particles/fxsprite.h"
#include "framework/platform/sprites/enginesprite.h"
#include "framework/platform/sprites/particlesprite.h"

/// Shows one TFxSprite. Effects that its script creates with "CreateFx" are not drawn.
class mtCParticleSpriteQM final : public mtCEngineSprite<mtIParticleSprite, TFxSprite> {
 public:
  explicit mtCParticleSpriteQM(const TString& scriptName) : mtCEngineSprite(TFxSprite::Create(0, scriptName, {})) {}

  mtPoint GetPosition() const override { return GetTranslation(engineSprite_->drawSpec.matrix); }
  /// Advances all effects by their own clock, so it does not matter how many sprites are updated in a tick.
  void Update(int elapsedMs) override;

  /// The offset also becomes the position at the next SetScale.
  void SetParticleOffset(const mtPoint& offset) override;
  mtPoint GetParticleOffset() const override;
  void Restart() override;
  bool IsDone() const override { return engineSprite_->IsDone(); }
};
