#include "framework/hiddenobject/hud/collectionlistbuilder.h"

#include <set>
#include <string>

#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/platform/system/stringtable.h"

namespace {

/// The entry shows the marker of a missing text, and plays like any other. The list is built more than once for a
/// scene, and each object is named once in a run.
void CheckDisplayName(const mtCHOGEntity& entity) {
  if (GetEntityDisplayName(entity) != MissingTextMarker()) return;
  static std::set<std::string> named;
  if (!named.insert(mtCEntityManager::Current()->GetSceneFile().Str() + '\t' + GetEntityName(entity).Str()).second) {
    return;
  }
  LogFormat("ERROR: %s: the string table has no text for %s, the label of %s",
            mtCEntityManager::Current()->GetSceneFile(), entity.Name().GetShortName(), GetEntityName(entity));
}

}  // namespace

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
    CheckDisplayName(*entity);
    if (list.Add(*entity)) ++count;
  }
  return count;
}
