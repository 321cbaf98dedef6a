#include "title/scene/collectionlistbuilder.h"

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"

int CGameSpecificCollectionListBuilder::AddListEntries(const EntityGroups& groups, mtCShoppingList& list) {
  int count = 0;
  for (const auto& group : groups) {
    EntityList entities = group->GetEntitiesWith<mtCCollectionListComponent>();
    std::erase_if(entities, [](const mtCHOGEntity* entity) { return entity->GetComponent<mtCBonusComponent>(); });
    count += MakeEntries(entities, list);
  }
  return count;
}
