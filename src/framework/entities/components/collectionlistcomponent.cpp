#include "framework/entities/components/collectionlistcomponent.h"

#include "framework/entities/components/collectablecomponent.h"
#include "framework/entities/entity.h"

bool mtCCollectionListComponent::FirstEntryFlag() const {
  const auto* collectable = GetOwner().FindComponent<mtICollectableComponent>();
  return collectable && collectable->IsCollected();
}
