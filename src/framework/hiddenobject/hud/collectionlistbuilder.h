#pragma once

#include "framework/entities/entitygroup.h"
#include "framework/hiddenobject/hud/sceneplaythrough.h"

class mtCShoppingList;

/// Decides which entities a scene's find list holds: those that have a collection-list component and that the player
/// can have. Before the list is made it plays the scene in the abstract (mtCScenePlaythrough): what that play never
/// reaches is named, with the line of its object and why, and left off the list, so that the scene can still be
/// finished; so is a piece that nothing can be matched with.
class mtCCollectionListBuilder {
 public:
  virtual ~mtCCollectionListBuilder() = default;

  /// Fills the list anew with the entities that take part in the act, and returns the number of its entries.
  int Build(const EntityGroups& groups, int act, mtCShoppingList& list);
  /// How many entities of the last Build were left out, as they cannot be had.
  int GetLeftOut() const { return leftOut_; }
  /// The play of the last Build, whose survey of the scene a later play of it may keep. It answers only what it found
  /// (IsNeverHad, Reaches) until it plays again, as it no longer knows what the list holds.
  mtCScenePlaythrough TakePlay() { return std::move(play_); }

 protected:
  /// Whether the list holds the entity, when it takes part and can be had: here, whatever has a collection-list
  /// component, extras too. The play counts a group as done only once it holds none of these.
  virtual bool IsListed(const mtCHOGEntity& entity) const;

 private:
  /// Returns the number of entries added.
  int AddListEntries(const EntityGroups& groups, mtCShoppingList& list);
  /// Likewise, for those entities.
  int MakeEntries(const EntityList& entities, mtCShoppingList& list);
  bool TakesPart(const mtCHOGEntity& entity) const;
  void NamePiecesThatCannotBeMatched(const EntityGroups& groups) const;
  /// Warns of a sub-scene that no way leads out of and that holds a lock whose item lies outside it.
  void NameSubScenesWithoutAWayOut(const EntityGroups& groups) const;
  /// Names the mistake, once, when the entity is to be left off the list.
  bool CannotBeHad(const mtCHOGEntity& entity) const;

  int act_ = 0;
  mtCScenePlaythrough play_;
  int leftOut_ = 0;
};
