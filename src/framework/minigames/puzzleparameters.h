#pragma once

#include "framework/platform/files/keyvaluetable.h"

/// A number of a mini-game's scene that shapes its puzzle, and the values with which a player can finish it. Absent or
/// 0, a parameter takes its usual value. Any other value outside the bounds is named at its line, with what it would
/// make of the puzzle, and the puzzle is played with the usual value instead.
struct mtPuzzleParameter {
  const char* key;
  int usual;
  int least;
  int most;
  /// Where it is not 0, the value must divide it evenly, as a turn must divide the full circle.
  int divides = 0;
  /// The sign only gives the direction, and the bounds hold for the size.
  bool eitherSign = false;
  /// What the bounds keep, and what a value outside them would make of the puzzle: the second half of a sentence.
  const char* why = "";

  bool Allows(int value) const;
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
/// A value that a saved scene holds: the same, or the usual value where the parameter does not allow it. Nothing is
/// named, as the scene's own line has been.
int KeepPlayable(int value, const mtPuzzleParameter& parameter);
