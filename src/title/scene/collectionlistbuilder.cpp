#include "title/scene/collectionlistbuilder.h"

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"

bool CGameSpecificCollectionListBuilder::IsListed(const mtCHOGEntity& entity) const {
  return mtCCollectionListBuilder::IsListed(entity) && !entity.GetComponent<mtCBonusComponent>();
}
