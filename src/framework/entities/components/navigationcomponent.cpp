#include "framework/entities/components/navigationcomponent.h"

#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/menus/inplay/mapgui.h"

namespace {

constexpr int kDirections = 8;

}  // namespace

TString mtCNavigationComponent::GetTargetScene(int act) const {
  return IsEntityInAct(GetOwner(), act) ? ResolveSceneOverride(GetOwner().Name().GetShortName()) : TString();
}

bool mtCNavigationComponent::OnClick() {
  if (mtCEntityManager::Current()->GetSceneName() != mtCHOGMap::kSceneName) return false;
  mtCHOGMapGUI* map = mtCHOGMapGUI::Find();
  return map && map->OpenScenePopup(GetEntityWorldPosition(GetOwner()), GetOwner().Name().GetShortName());
}

mtHoverCursor mtCNavigationComponent::GetHoverCursor() const {
  const unsigned direction = GetOwner().Name().GetParameter("dir").ToUnsigned();
  return {CursorKind::kNorth, static_cast<int>(direction % kDirections)};
}
