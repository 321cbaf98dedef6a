#include "framework/entities/entity.h"

#include "framework/entities/components/acttriggercomponent.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/system/stringtable.h"

void mtIEntity::AddComponent(std::unique_ptr<mtIComponent> component) {
  const mtTypeId id = component->GetComponentTypeId();
  components_.try_emplace(id, std::move(component));
}

mtIComponent* mtIEntity::GetComponent(mtTypeId id) const {
  const auto found = components_.find(id);
  return found == components_.end() ? nullptr : found->second.get();
}

mtCNameComponent& mtCHOGEntity::Name() const { return *GetComponent<mtCNameComponent>(); }

mtCSpriteComponent& mtCHOGEntity::Sprite() const { return *GetComponent<mtCSpriteComponent>(); }

const TString& GetEntityName(const mtCHOGEntity& entity) { return entity.Name().GetName(); }

TString GetEntityDisplayName(const mtCHOGEntity& entity) {
  return gStringTable->GetString(entity.Name().GetShortName());
}

mtPoint GetEntityPosition(const mtCHOGEntity& entity) { return entity.Sprite().GetPosition(); }

mtPoint GetEntityWorldPosition(const mtCHOGEntity& entity) {
  const auto& sprite = entity.Sprite().GetSprite();
  return sprite ? sprite->GetScreenPosition() : GetEntityPosition(entity);
}

void SetEntityPosition(mtCHOGEntity& entity, const mtPoint& position) {
  for (auto* component : entity.GetComponentsImplementing<mtISceneComponent>()) component->SetPosition(position);
}

void MoveEntityToEntity(mtCHOGEntity& entity, const mtCHOGEntity& target) {
  SetEntityPosition(entity, GetEntityPosition(target));
}

void SetEntityVisible(mtCHOGEntity& entity, bool visible) {
  for (auto* component : entity.GetComponentsImplementing<mtISceneComponent>()) component->SetVisible(visible);
}

void RefreshEntity(mtCHOGEntity& entity, int act) {
  const mtCNameComponent& name = entity.Name();
  const bool gone = name.HasFlag(mtCNameComponent::kConcealed) || name.HasFlag(mtCNameComponent::kPicked);
  SetEntityVisible(entity, !gone && IsEntityInAct(entity, act) && !entity.GetComponent<mtCTutorialComponent>());
}

bool IsEntityInAct(const mtCHOGEntity& entity, int act) {
  const auto* trigger = entity.GetComponent<mtCActTriggerComponent>();
  return !trigger || trigger->IsActiveInAct(act);
}

bool IsEntityInPlay(const mtCHOGEntity& entity, int act) {
  return IsEntityInAct(entity, act) && !entity.Name().HasFlag(mtCNameComponent::kConcealed);
}

bool IsEntityCollectableNow(const mtCHOGEntity& entity, int act) {
  const auto* collectable = entity.FindComponent<mtICollectableComponent>();
  return collectable && collectable->IsTakenAway() && !collectable->IsCollected() && IsEntityInPlay(entity, act);
}

bool IsMiniGameEntityInAct(int act, const mtCHOGEntity& entity) {
  return IsEntityInAct(entity, act) && entity.FindComponent<mtIBoomerangComponent>();
}
