#include "framework/entities/components/particlecomponent.h"

#include "framework/entities/entitymanager.h"
#include "framework/platform/files/assetdefinition.h"

void mtCParticleComponent::Init() {
  const mtCEntityManager& manager = *mtCEntityManager::Current();
  const TString& name = GetEntityName(GetOwner());
  if (const auto definition = FindAssetDefinitionLua(manager.GetSceneFolder(), name)) {
    script_ = definition->path;
    Activate();
  } else {
    FH50::ReportContentMistake(FH50::ContentMistake::kError, manager.GetPlaceOfObjectBeingRead(),
                               TStringFormat::Format("the particle script of %s is missing", name));
  }
}

void mtCParticleComponent::Activate() {
  if (IsActive() || script_.IsEmpty()) return;
  effect_.Start(script_, GetPosition(), parent_.get(), drawOrder_);
  effect_.SetVisible(visible_);
}

void mtCParticleComponent::Update(int /*elapsedMs*/) {
  if (effect_.IsDone()) effect_.Stop();
}

void mtCParticleComponent::SetDrawOrder(int order) {
  drawOrder_ = order;
  effect_.SetDrawOrder(order);
}

void mtCParticleComponent::SetVisible(bool visible) {
  visible_ = visible;
  effect_.SetVisible(visible);
}

mtPoint mtCParticleComponent::GetPosition() const { return GetEntityPosition(GetOwner()); }

void mtCParticleComponent::AttachToParent(std::shared_ptr<mtISpriteBase> parent) {
  parent_ = std::move(parent);
  effect_.SetParent(parent_.get());
}
