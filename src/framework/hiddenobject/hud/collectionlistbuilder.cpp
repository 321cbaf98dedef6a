#include "framework/hiddenobject/hud/collectionlistbuilder.h"

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/platform/system/stringtable.h"

namespace {

/// The entry shows the marker of a missing text, and plays like any other.
void CheckDisplayName(const mtCHOGEntity& entity) {
  if (GetEntityDisplayName(entity) != MissingTextMarker()) return;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, {mtCEntityManager::Current()->GetSceneFile()},
                             TStringFormat::Format("the string table has no text for %s, the label of %s",
                                                   entity.Name().GetShortName(), GetEntityName(entity)));
}

/// The sprite component has named the missing picture.
bool CanBeShown(const mtCHOGEntity& entity) {
  const auto* sprite = entity.GetComponent<mtCSpriteComponent>();
  return !sprite || sprite->GetSprite();
}

/// The scene file and the line of the object's entry; the scene file alone when no entry holds it.
FH50::TContentPlace PlaceOfObject(const mtCHOGEntity& entity) {
  const mtCEntityManager& manager = *mtCEntityManager::Current();
  const std::string prefix = GetEntityName(entity).Str() + ',';
  for (const auto& [key, value] : manager.GetSceneTable()) {
    if (key.View().starts_with("object") && value.View().starts_with(prefix)) return manager.GetPlaceOfEntry(key);
  }
  return {manager.GetSceneFile()};
}

}  // namespace

int mtCCollectionListBuilder::Build(const EntityGroups& groups, int act, mtCShoppingList& list) {
  act_ = act;
  leftOut_ = 0;
  list.Clear();
  FindItemsOutOfReach(groups);
  return AddListEntries(groups, list);
}

bool mtCCollectionListBuilder::TakesPart(const mtCHOGEntity& entity) const {
  return !entity.Name().HasFlag(mtCNameComponent::kConcealed) && IsEntityInAct(entity, act_);
}

void mtCCollectionListBuilder::FindItemsOutOfReach(const EntityGroups& groups) {
  outOfReach_.clear();
  std::set<std::string> withinReach;
  for (const auto& group : groups) {
    for (const mtCHOGEntity* entity : group->GetEntitiesWith<mtCInventoryComponent>()) {
      if (!TakesPart(*entity)) continue;
      const std::string item = entity->GetComponent<mtCInventoryComponent>()->GetItemName().Str();
      (CanBeShown(*entity) ? withinReach : outOfReach_).insert(item);
    }
  }
  const mtCInventoryInteraction& inventory = mtCEntityManager::Current()->GetInventory();
  std::erase_if(outOfReach_,
                [&](const std::string& item) { return withinReach.contains(item) || inventory.HasItem(item); });
}

bool mtCCollectionListBuilder::OpensWithItemOutOfReach(const mtCHOGEntity& entity) const {
  const auto* lock = entity.GetComponent<mtCLockComponent>();
  if (!lock || !outOfReach_.contains(lock->GetItemName().Str())) return false;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, PlaceOfObject(entity),
                             TStringFormat::Format("%s is left off the find list as well: the item %s that opens it "
                                                   "cannot be found, as its picture is missing",
                                                   GetEntityName(entity), lock->GetItemName()));
  return true;
}

int mtCCollectionListBuilder::AddListEntries(const EntityGroups& groups, mtCShoppingList& list) {
  int count = 0;
  for (const auto& group : groups) count += MakeEntries(group->GetEntitiesWith<mtCCollectionListComponent>(), list);
  return count;
}

int mtCCollectionListBuilder::MakeEntries(const EntityList& entities, mtCShoppingList& list) {
  int count = 0;
  for (const mtCHOGEntity* entity : entities) {
    if (!TakesPart(*entity)) continue;
    if (!CanBeShown(*entity) || OpensWithItemOutOfReach(*entity)) {
      ++leftOut_;
      continue;
    }
    CheckDisplayName(*entity);
    if (list.Add(*entity)) ++count;
  }
  return count;
}
