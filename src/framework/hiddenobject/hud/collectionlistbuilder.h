#pragma once

#include "framework/entities/entitygroup.h"

class mtCShoppingList;

/// Decides which entities a scene's find list holds: here, all that have a collection-list component.
class mtCCollectionListBuilder {
 public:
  virtual ~mtCCollectionListBuilder() = default;

  /// Fills the list anew with the entities that take part in the act, and returns the number of its entries.
  int Build(const EntityGroups& groups, int act, mtCShoppingList& list);

 protected:
  /// Returns the number of entries added.
  virtual int AddListEntries(const EntityGroups& groups, mtCShoppingList& list);
  /// Likewise, for those entities.
  int MakeEntries(const EntityList& entities, mtCShoppingList& list) const;

 private:
  int act_ = 0;
};
