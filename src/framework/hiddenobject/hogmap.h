#pragma once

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

  /// Shows the markers of the scenes that are open, each but the one on offer as its medal.
  static void BuildMapState(mtCEntityManager& manager);
};
