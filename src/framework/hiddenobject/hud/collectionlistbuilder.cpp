#include "framework/hiddenobject/hud/collectionlistbuilder.h"

#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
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

}  // namespace

int mtCCollectionListBuilder::Build(const EntityGroups& groups, int act, mtCShoppingList& list) {
  act_ = act;
  leftOut_ = 0;
  list.Clear();
  return AddListEntries(groups, list);
}

int mtCCollectionListBuilder::AddListEntries(const EntityGroups& groups, mtCShoppingList& list) {
  int count = 0;
  for (const auto& group : groups) count += MakeEntries(group->GetEntitiesWith<mtCCollectionListComponent>(), list);
  return count;
}

int mtCCollectionListBuilder::MakeEntries(const EntityList& entities, mtCShoppingList& list) {
  int count = 0;
  for (const mtCHOGEntity* entity : entities) {
    if (entity->Name().HasFlag(mtCNameComponent::kConcealed) || !IsEntityInAct(*entity, act_)) continue;
    if (!CanBeShown(*entity)) {
      ++leftOut_;
      continue;
    }
    CheckDisplayName(*entity);
    if (list.Add(*entity)) ++count;
  }
  return count;
}
