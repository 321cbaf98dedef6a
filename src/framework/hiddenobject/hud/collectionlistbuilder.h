#pragma once

#include "framework/entities/entitygroup.h"

class mtCShoppingList;

/// Decides which entities a scene's find list holds: here, all that have a collection-list component and can be shown.
/// One whose picture is missing would be invisible and could not be clicked, so it is left out.
class mtCCollectionListBuilder {
 public:
  virtual ~mtCCollectionListBuilder() = default;

  /// Fills the list anew with the entities that take part in the act, and returns the number of its entries.
  int Build(const EntityGroups& groups, int act, mtCShoppingList& list);
  /// How many entities of the last Build were left out, as they cannot be shown.
  int GetLeftOut() const { return leftOut_; }

 protected:
  /// Returns the number of entries added.
  virtual int AddListEntries(const EntityGroups& groups, mtCShoppingList& list);
  /// Likewise, for those entities.
  int MakeEntries(const EntityList& entities, mtCShoppingList& list);

 private:
  int act_ = 0;
  int leftOut_ = 0;
};
