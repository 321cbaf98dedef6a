#include "framework/entities/sceneeffect.h"

#include "framework/core/particles/particleeffectmanager.h"
#include "framework/platform/sprites/particlesprite.h"

void mtCSceneEffect::Start(const TString& script, const mtPoint& position, mtISpriteBase* parent, int drawOrder) {
  Stop();
  sprite_ = GetParticleEffectManager().CreateParticleEffect(script);
  SetDrawOrder(drawOrder);
  SetPosition(position);
  SetVisible(true);
  SetParent(parent);
}

void mtCSceneEffect::Stop() {
  if (!sprite_) return;
  sprite_->RemoveFromParent();
  GetParticleEffectManager().StopParticleEffect(std::move(sprite_));
}

void mtCSceneEffect::SetParent(mtISpriteBase* parent) {
  if (!sprite_) return;
  sprite_->RemoveFromParent();
  if (parent) parent->AddParticleSpriteChild(sprite_);
}

void mtCSceneEffect::SetPosition(const mtPoint& position) {
  if (sprite_) sprite_->SetPosition(position);
}

void mtCSceneEffect::SetDrawOrder(int order) {
  if (sprite_) sprite_->SetDrawOrder(order);
}

void mtCSceneEffect::SetVisible(bool visible) {
  if (sprite_) sprite_->SetVisible(visible);
}

bool mtCSceneEffect::IsDone() const { return sprite_ && sprite_->IsDone(); }
