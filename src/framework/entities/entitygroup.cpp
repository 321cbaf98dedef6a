#include "framework/entities/entitygroup.h"

#include <algorithm>

#include "framework/minigames/rotatecomponent.h"
#include "framework/minigames/sparklecomponent.h"
#include "framework/minigames/spotthediffcomponent.h"
#include "framework/platform/sprites/emptysprite.h"

mtCEntityGroup::mtCEntityGroup(int id, mtISpriteBase& parent) : id_(id), root_(CreateEmptySprite()) {
  root_->Init();
  parent.AddEmptySpriteChild(root_);
}

mtCEntityGroup::~mtCEntityGroup() = default;

mtCHOGEntity& mtCEntityGroup::Add(std::unique_ptr<mtCHOGEntity> entity) {
  entities_.push_back(entity.get());
  originalOrder_.push_back(std::move(entity));
  return *entities_.back();
}

void mtCEntityGroup::AttachEntity(mtCHOGEntity& entity) {
  for (auto* component : entity.GetComponentsImplementing<mtISceneComponent>()) component->AttachToParent(root_);
  if (auto* difference = entity.GetComponent<mtCSpotTheDiffComponent>()) difference->SetMarkerParent(root_);
}

void mtCEntityGroup::ForEach(const std::function<void(mtCHOGEntity&)>& action) const {
  for (mtCHOGEntity* entity : entities_) action(*entity);
}

void mtCEntityGroup::ForEachReverse(const std::function<void(mtCHOGEntity&)>& action) const {
  std::for_each(entities_.rbegin(), entities_.rend(), [&](mtCHOGEntity* entity) { action(*entity); });
}

mtCHOGEntity* mtCEntityGroup::FindFirst(const std::function<bool(mtCHOGEntity&)>& test) const {
  for (mtCHOGEntity* entity : entities_) {
    if (test(*entity)) return entity;
  }
  return nullptr;
}

mtCHOGEntity* mtCEntityGroup::FindLast(const std::function<bool(mtCHOGEntity&)>& test) const {
  const auto found =
      std::find_if(entities_.rbegin(), entities_.rend(), [&](mtCHOGEntity* entity) { return test(*entity); });
  return found == entities_.rend() ? nullptr : *found;
}

void mtCEntityGroup::MoveToBack(mtCHOGEntity& entity) {
  const auto moved = std::ranges::find(entities_, &entity);
  if (moved == entities_.end()) return;
  const auto rearmost = std::find_if(entities_.begin(), moved, [](const mtCHOGEntity* other) {
    return other->FindComponent<mtIMouseOverComponent>() != nullptr;
  });
  std::rotate(rearmost, moved, moved + 1);
  RefreshDrawOrder();
}

void mtCEntityGroup::MoveToFront(mtCHOGEntity& entity) {
  if (std::erase(entities_, &entity) > 0) entities_.push_back(&entity);
  RefreshDrawOrder();
}

void mtCEntityGroup::RestoreOriginalOrder() {
  entities_.clear();
  for (const auto& entity : originalOrder_) entities_.push_back(entity.get());
  RefreshDrawOrder();
}

void mtCEntityGroup::RefreshDrawOrder() {
  int order = 0;
  for (const mtCHOGEntity* entity : entities_) {
    for (auto* component : entity->GetComponentsImplementing<mtISceneComponent>()) {
      const bool isSparkle = component->GetComponentTypeId() == mtCMinigameSparkleComponent::GetTypeId();
      component->SetDrawOrder(isSparkle ? kEffectDrawOrder : order);
    }
    ++order;
  }
}

void mtCEntityGroup::LinkRotateComponents() {
  const EntityList ring = GetEntitiesWith<mtCRotateComponent>();
  for (size_t index = 0; index < ring.size(); ++index) {
    mtCHOGEntity* next = ring[(index + 1) % ring.size()];
    ring[index]->GetComponent<mtCRotateComponent>()->SetPartner(*next->GetComponent<mtCRotateComponent>());
  }
}
