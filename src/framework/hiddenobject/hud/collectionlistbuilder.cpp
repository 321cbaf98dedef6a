#include "framework/hiddenobject/hud/collectionlistbuilder.h"

#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/hiddenobject/hud/shoppinglist.h"

int mtCCollectionListBuilder::Build(const EntityGroups& groups, int act, mtCShoppingList& list) {
  act_ = act;
  list.Clear();
  return AddListEntries(groups, list);
}

int mtCCollectionListBuilder::AddListEntries(const EntityGroups& groups, mtCShoppingList& list) {
  int count = 0;
  for (const auto& group : groups) count += MakeEntries(group->GetEntitiesWith<mtCCollectionListComponent>(), list);
  return count;
}

int mtCCollectionListBuilder::MakeEntries(const EntityList& entities, mtCShoppingList& list) const {
  int count = 0;
  for (const mtCHOGEntity* entity : entities) {
    if (entity->Name().HasFlag(mtCNameComponent::kConcealed) || !IsEntityInAct(*entity, act_)) continue;
    if (list.Add(*entity)) ++count;
  }
  return count;
}
