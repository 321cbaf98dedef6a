#pragma once

#include "engine/core/base/contentlog.h"
#include "framework/platform/types.h"

class mtCEntityManager;

/// The map: a scene whose exits are the markers of the scenes that the player has reached.
class mtCHOGMap {
 public:
  static constexpr const char* kSceneName = "map";
  /// What the profile's "mapNewLevel" holds once the game is complete.
  static constexpr const char* kNoMoreNewLevels = "thereAreNoMoreNewLevels";

  /// Removes "map->" from the front of a next level, and answers whether it was there.
  static bool TakeMapPrefix(TString& nextLevel);
  /// Takes a scene file's next level, and returns the scene to go to. "map->creek" gives the map, which from then on
  /// offers the creek unless the player has been there before.
  static TString EnterNextLevel(const TString& nextLevel);
  /// A next level as it can be played after the scene `leaving` (empty for a new game). When it is empty (the entry
  /// `key` is missing), or names a scene that is missing or empty, the scene itself, the map as a stop of its own, the
  /// map while nothing on it can be played, or, as the player has just finished `leaving` (`leavingIsDone`) and the map
  /// offered it, a stop that the player has reached already, the mistake is named with the place of the entry `key`
  /// that holds it, and the map offers in its place the first of its stops that can be played and that the player has
  /// not reached ("map->stop"), else the map with the stops that have been reached, else nothing.
  /// A scene that differs from a stop of the map (or from the map, or a request that ends the game) in case only is
  /// spelt as that one, with a warning. A "map->" stop that the map has no marker for is named, and played without the
  /// map.
  static TString CheckNextLevel(const TString& nextLevel, const FH50::TContentPlace& place, const TString& key,
                                const TString& leaving, bool leavingIsDone = false);

  /// The stop that the map offers, from the player's "mapNewLevel"; empty when it offers none. A stop that cannot be
  /// played (a missing or empty scene, or the map itself, which an old save may hold) is named with the player's file
  /// and replaced as CheckNextLevel replaces a next level, and the replacement is kept.
  static TString GetOfferedStop();

  /// Shows the markers of the scenes that are open, each but the one on offer as its medal.
  static void BuildMapState(mtCEntityManager& manager);

 private:
  /// CheckNextLevel, but for the spelling and for a stop without a marker.
  static TString CheckStop(const TString& nextLevel, const FH50::TContentPlace& place, const TString& key,
                           const TString& leaving, bool leavingIsDone = false);
};
