#include "framework/platform/particles/particlespriteqm.h"

#include "framework/platform/particles/fxspriteanimtask.h"
#include "framework/platform/sprites/emptysprite.h"

void mtCParticleSpriteQM::Update(int /*elapsedMs*/) {
  if (TFxSpriteAnimTask* task = TFxSpriteAnimTask::Find()) task->Animate();
}

void mtCParticleSpriteQM::SetParticleOffset(const mtPoint& offset) {
  placement_.position = ToVec2(offset);
  engineSprite_->particleOffset = {placement_.position.x, placement_.position.y, 1.0f};
}

mtPoint mtCParticleSpriteQM::GetParticleOffset() const {
  return ToPoint({engineSprite_->particleOffset.x, engineSprite_->particleOffset.y});
}

void mtCParticleSpriteQM::Restart() {
  engineSprite_->Load(engineSprite_->GetScriptName(), true);
  // An effect leaves its engine parent when it is done, and would run again in the corner of the display.
  if (const auto* parent = dynamic_cast<const mtIEmptySprite*>(GetParent())) {
    parent->GetEngineSprite()->AddChild(engineSprite_);
  }
}

std::shared_ptr<mtIParticleSprite> CreateParticleSprite(const TString& scriptName) {
  return std::make_shared<mtCParticleSpriteQM>(scriptName);
}
