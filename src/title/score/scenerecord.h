#pragma once

#include <cstdint>

#include "framework/platform/types.h"

/// How the player is doing with one kind of bonus item.
struct CItemTally {
  /// Also true when there is nothing to find.
  bool IsComplete() const { return best == total; }
  bool operator==(const CItemTally&) const = default;

  uint32_t total = 0;
  uint32_t collected = 0;
  uint32_t best = 0;  ///< The most that any play has collected.
};

/// The title's figures for a scene. They are the eight lines at the head of its saved state, one unsigned number each,
/// in the order of the members.
struct CSceneRecord {
  /// Takes the lines off the front of a saved state. One that is missing or no number reads as 0.
  static CSceneRecord Take(TString& state);
  void AppendTo(TString& state) const;
  /// Brings figures that a file gave into their range: no more found than there are, and no count beyond what an int
  /// takes. The scores are kept as they are: they are an int's bits, written so, and a score may be below 0. True
  /// when one changed.
  bool Limit();
  /// The figures in a line, for the log.
  TString Figures() const;
  bool operator==(const CSceneRecord&) const = default;

  CItemTally trash;
  CItemTally lostAndFound;
  uint32_t bankedScore = 0;  ///< The round scores of the plays that are over. Read as an int.
  uint32_t roundScore = 0;   ///< Read as an int.
};
