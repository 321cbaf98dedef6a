#pragma once

#include <set>
#include <string>

#include "framework/entities/entitygroup.h"

class mtCShoppingList;

/// Decides which entities a scene's find list holds: here, all that have a collection-list component and can be shown.
/// One whose picture is missing would be invisible and could not be clicked, so it is left out, and so is a lock that
/// no shown object of the scene gives the item for, or that names none: the scene stays finishable.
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
  /// The items that the shown objects of the act give, and those that only objects without a picture would give.
  void FindItemsOutOfReach(const EntityGroups& groups);
  /// Whether the entity is a lock that opens with no item that the player holds or can find. Names the mistake when
  /// it is.
  bool OpensWithItemOutOfReach(const mtCHOGEntity& entity) const;

  int act_ = 0;
  std::set<std::string> withinReach_;
  std::set<std::string> unshownItems_;
  int leftOut_ = 0;
};
