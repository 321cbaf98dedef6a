#include "framework/core/gui/widgets/particlepanel.h"

#include <utility>

#include "framework/core/particles/particleeffectmanager.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/particlesprite.h"

void mtCParticlePanel::ReadAttributes(const KeyValueTable& attributes) {
  stereo_ = mtStereoPlacement::Read(attributes);
  CreateEffect(GetTableString(attributes, "lua"));
  mtCWindow::ReadAttributes(attributes);
}

void mtCParticlePanel::CreateEffect(const TString& scriptName) {
  StopEffect();
  effectSprite_ = GetParticleEffectManager().CreateParticleEffect(scriptName);
  // A reused sprite is still where its last user left it.
  effectSprite_->SetPosition({});
  effectSprite_->SetVisible(true);
  stereo_.ApplyTo(*effectSprite_);
  GetSprite()->AddParticleSpriteChild(effectSprite_);
}

void mtCParticlePanel::StopEffect() {
  if (!effectSprite_) return;
  effectSprite_->RemoveFromParent();
  GetParticleEffectManager().StopParticleEffect(std::exchange(effectSprite_, nullptr));
}
