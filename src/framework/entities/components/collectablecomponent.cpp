#include "framework/entities/components/collectablecomponent.h"

#include <utility>

#include "framework/entities/components/animatingspritecomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/minigames/boomerangcomponent.h"

namespace {

mtICollectableComponent::FncCollectionAction collectionAction;

}  // namespace

void mtICollectableComponent::SetCollectionAction(FncCollectionAction action) { collectionAction = std::move(action); }

bool mtICollectableComponent::StartCollectAnimation(const mtIComponent& component) {
  const mtCHOGEntity& entity = component.GetOwner();
  auto* animation = entity.GetComponent<mtCAnimatingSpriteComponent>();
  if (!animation || !animation->HasCollectAnimation() || animation->IsCollectAnimationStarted()) return false;
  animation->StartCollectAnimation(entity.FindComponent<mtIBoomerangComponent>() != nullptr);
  return true;
}

bool mtICollectableComponent::Collect() {
  if (collected_) return false;
  collected_ = true;
  GetOwner().Name().SetFlag(mtCNameComponent::kPicked, IsTakenAway());
  StartCollectAnimation(*this);
  OnCollect();
  if (collectionAction) collectionAction(GetOwner());
  return true;
}

void mtICollectableComponent::Uncollect() {
  mtCHOGEntity& entity = GetOwner();
  if (auto* animation = entity.GetComponent<mtCAnimatingSpriteComponent>()) animation->ClearCollectAnimationStarted();
  entity.Name().SetFlag(mtCNameComponent::kPicked, false);
  RefreshEntity(entity, mtCEntityManager::Current()->GetAct());
  OnReset(std::exchange(collected_, false));
}

bool mtICollectableComponent::HitTest(const mtPoint& point) const {
  return !(collected_ && IsTakenAway()) && mtIMouseOverComponent::HitTest(point);
}

bool mtICollectableComponent::OnClick() { return CollectEntity(GetOwner(), mtCEntityManager::Current()->GetGUI()); }

void mtICollectableComponent::Save(TString& text) { AppendLine(text, collected_); }

void mtICollectableComponent::Load(TString& reader) { collected_ = TakeLine(reader) == "1"; }
