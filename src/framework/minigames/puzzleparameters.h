#pragma once

#include "framework/platform/files/keyvaluetable.h"

/// A piece that rests this many degrees from upright, or fewer, looks upright to the eye, and a jigsaw piece at its
/// place that near no longer takes the pointer's notice.
inline constexpr int kLooksUprightDegrees = 1;

/// How a parameter turns a piece, if it does.
enum class mtPieceTurn {
  kNone,
  /// The number of positions in a full turn.
  kPositions,
  /// The degrees of one turn, which wrap round the circle.
  kDegrees,
};

/// A number of a mini-game's scene that shapes its puzzle, and the values with which a player can see and finish it.
/// Absent or 0, a parameter takes its usual value. Any other value outside the bounds is named at its line, as it is
/// written, with what it would make of the puzzle, and the puzzle is played with the usual value instead, or with the
/// nearest bound.
struct mtPuzzleParameter {
  const char* key;
  int usual;
  int least;
  int most;
  /// A value that turns a piece must never let it rest so near upright that it looks solved while it is not.
  mtPieceTurn turn = mtPieceTurn::kNone;
  /// The sign only gives the direction, and the bounds hold for the size.
  bool eitherSign = false;
  /// A value outside the bounds is played as the nearest bound, where the usual value would spoil the puzzle too.
  bool nearestBound = false;
  /// What the bounds keep, and what a value outside them would make of the puzzle: the second half of a sentence.
  /// What the puzzle would be with a value below the least, above the most, and one that turns a piece to rest too
  /// near upright: each says truly why the value is refused.
  const char* whyTooSmall = "";
  const char* whyTooLarge = "";
  const char* whyNearUpright = "";

  bool Allows(int value) const;
  /// The smallest angle off upright, in degrees, at which a piece that the value turns can rest; 0 where it never
  /// leaves upright.
  double NearestRestOffUpright(int value) const;
  /// Why a value that it does not allow is refused.
  const char* WhyRefused(int value) const;
  /// The value that the puzzle is played with.
  int Playable(int value) const;
};

namespace mtPuzzleParameters {

extern const mtPuzzleParameter kRotateSteps;
extern const mtPuzzleParameter kJigsawRotationStep;
extern const mtPuzzleParameter kJigsawRangeX;
extern const mtPuzzleParameter kJigsawRangeY;
extern const mtPuzzleParameter kJigsawPieceWidth;
extern const mtPuzzleParameter kJigsawPieceHeight;

}  // namespace mtPuzzleParameters

/// The scene's value of the parameter, or its usual value where the scene gives none or one that the puzzle cannot be
/// played with; the latter is named, with the scene file and the line of the parameter.
int ReadPuzzleParameter(const KeyValueTable& scene, const mtPuzzleParameter& parameter);
/// A value that a saved scene holds: the same, or the value played instead where the parameter does not allow it.
/// Nothing is named, as the scene's own line has been.
int KeepPlayable(int value, const mtPuzzleParameter& parameter);
