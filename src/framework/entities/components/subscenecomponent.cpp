#include "framework/entities/components/subscenecomponent.h"

#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"

int mtCSubSceneComponent::GetTargetGroup() const { return GetOwner().Name().GetParameter("group").ToInt(); }

bool mtCSubSceneComponent::IsWayOut() const { return GetTargetGroup() == mtCEntityManager::kMainGroup; }

bool mtCSubSceneComponent::IsUnfinished() const {
  return !IsWayOut() && mtCEntityManager::Current()->HasObjectsLeft(GetTargetGroup());
}

bool mtCSubSceneComponent::HitTest(const mtPoint& point) const {
  return mtIMouseOverComponent::HitTest(point) && (IsWayOut() || IsUnfinished());
}

bool mtCSubSceneComponent::OnClick() {
  mtCEntityManager::Current()->SetCurrentGroup(GetTargetGroup());
  return true;
}

mtHoverCursor mtCSubSceneComponent::GetHoverCursor() const {
  return {IsWayOut() ? CursorKind::kSouth : CursorKind::kInto};
}
