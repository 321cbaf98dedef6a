#include "framework/minigames/boomerangcomponent.h"

#include <algorithm>
#include <cstdlib>

#include "framework/entities/components/animatingspritecomponent.h"
#include "framework/entities/components/collectablecomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"

mtCMiniGameLogic& mtIBoomerangComponent::Logic() { return mtCEntityManager::Current()->GetMiniGameLogic(); }

std::vector<mtCHOGEntity*> mtIBoomerangComponent::GetGroupEntities() const {
  std::vector<mtCHOGEntity*> entities;
  if (const mtCEntityGroup* group = mtCEntityManager::Current()->FindGroup(GetOwner().Name().GetGroupId())) {
    for (const auto& entity : group->GetOriginalOrder()) entities.push_back(entity.get());
  }
  return entities;
}

bool mtIBoomerangComponent::IsNearHome(const mtPoint& tolerance) const {
  const mtPoint position = GetEntityPosition(GetOwner());
  return std::abs(int64_t{position.x} - home_.x) <= tolerance.x &&
         std::abs(int64_t{position.y} - home_.y) <= tolerance.y;
}

void mtIBoomerangComponent::SaveHome(TString& text) const {
  AppendLine(text, home_.x, home_.y);
  AppendLine(text, settingsBits_);
}

void mtIBoomerangComponent::LoadHome(TString& reader) {
  home_ = TakePointLine(reader);
  settingsBits_ = TakeLine(reader).ToUnsigned();
}

bool mtISelectableMiniGameComponent::DispatchClick() {
  mtCHOGEntity* selected = Logic().GetSelectedEntity();
  if (!IsActive()) {
    OnInactiveClick(selected);
    return false;
  }
  if (auto* animation = GetOwner().GetComponent<mtCAnimatingSpriteComponent>()) {
    if (mtICollectableComponent::StartCollectAnimation(*this)) return false;
    animation->ClearCollectAnimationStarted();
  }
  return OnActiveClick(selected);
}

mtCHOGEntity* FindEntityByName(const PieceLists& lists, const TString& name) {
  for (const EntityList& list : lists) {
    const auto found = std::ranges::find_if(list, [&](mtCHOGEntity* entity) { return GetEntityName(*entity) == name; });
    if (found != list.end()) return *found;
  }
  return nullptr;
}
