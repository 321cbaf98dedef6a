#pragma once

#include <set>
#include <string>

#include "framework/entities/entitygroup.h"

class mtCShoppingList;

/// Decides which entities a scene's find list holds: here, all that have a collection-list component and can be shown.
/// One whose picture is missing would be invisible and could not be clicked, so it is left out, and so is a lock that
/// only such an item opens: the scene stays finishable.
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
  bool TakesPart(const mtCHOGEntity& entity) const;
  /// The items that no shown object of the act gives and that the inventory does not hold.
  void FindItemsOutOfReach(const EntityGroups& groups);
  /// Names the mistake when it does.
  bool OpensWithItemOutOfReach(const mtCHOGEntity& entity) const;

  int act_ = 0;
  std::set<std::string> outOfReach_;
  int leftOut_ = 0;
};
