#pragma once

#include <map>
#include <set>
#include <string>

#include "framework/entities/entitygroup.h"

class mtCShoppingList;

/// Decides which entities a scene's find list holds: those that have a collection-list component and that the player
/// can have. Before the list is made it reasons about the scene as a whole: which objects can be seen and clicked,
/// which groups a way in leads to, and how many of each item the scene gives against the locks that take one. What
/// cannot be had is named, with the line of its object, and left off the list, so that the scene can still be
/// finished; so is a piece that nothing can be matched with.
class mtCCollectionListBuilder {
 public:
  virtual ~mtCCollectionListBuilder() = default;

  /// Fills the list anew with the entities that take part in the act, and returns the number of its entries.
  int Build(const EntityGroups& groups, int act, mtCShoppingList& list);
  /// How many entities of the last Build were left out, as they cannot be had.
  int GetLeftOut() const { return leftOut_; }

 protected:
  /// Returns the number of entries added.
  virtual int AddListEntries(const EntityGroups& groups, mtCShoppingList& list);
  /// Likewise, for those entities.
  int MakeEntries(const EntityList& entities, mtCShoppingList& list);

 private:
  bool TakesPart(const mtCHOGEntity& entity) const;
  /// Notes, for every object that the player would need to see or click, why they cannot.
  void FindWhatCannotBeClicked(const EntityGroups& groups);
  /// From the scene and the group that is shown, along every way in that can be clicked.
  void FindGroupsWithinReach(const EntityGroups& groups);
  /// Hands each lock, in the scene's order, one of the items that the player holds or can pick up.
  void ShareOutItems(const EntityGroups& groups);
  void NamePiecesThatCannotBeMatched(const EntityGroups& groups) const;
  /// Warns of a sub-scene that no way leads out of and that holds a lock whose item lies outside it.
  void NameSubScenesWithoutAWayOut(const EntityGroups& groups) const;
  /// Names the mistake, once, when the entity is to be left off the list.
  bool CannotBeHad(const mtCHOGEntity& entity) const;

  int act_ = 0;
  std::set<int> reachedGroups_;
  /// Why an object cannot be clicked, as a clause ("it lies wholly off the screen").
  std::map<const mtCHOGEntity*, std::string> unclickable_;
  /// What is left off the list, and the sentence that names it; empty where that has been named already.
  std::map<const mtCHOGEntity*, TString> leaveOut_;
  int leftOut_ = 0;
};
