#include "framework/minigames/puzzleparameters.h"

#include <algorithm>
#include <cstdlib>

#include "framework/entities/entitymanager.h"

namespace mtPuzzleParameters {

namespace {

/// More positions than this make a turn too small for a player to tell from upright.
constexpr int kMostTurnPositions = 36;
constexpr int kFullTurnDegrees = 360;
/// Far beyond any scene; twice as much still fits the random draw.
constexpr int kFarthestScatter = 1 << 20;
/// A picture wider or higher than this is refused by the picture reader.
constexpr int kLargestPiece = 1 << 16;

/// How far a cut jigsaw's pieces are scattered along one axis. Without a scatter they would start in place, so a value
/// beyond the bounds plays as the nearest of them.
constexpr mtPuzzleParameter ScatterRange(const char* key, const char* why) {
  return {.key = key,
          .usual = 0,
          .least = 1,
          .most = kFarthestScatter,
          .eitherSign = true,
          .nearestBound = true,
          .why = why};
}

/// A side of the pieces that a jigsaw's picture is cut into, in pixels.
constexpr mtPuzzleParameter PieceSide(const char* key, const char* why) {
  return {.key = key, .usual = 0, .least = 1, .most = kLargestPiece, .why = why};
}

}  // namespace

const mtPuzzleParameter kRotateSteps = {
    .key = "steps",
    .usual = 4,
    .least = 2,
    .most = kMostTurnPositions,
    .why =
        "a piece of the rotate puzzle takes from 2 to 36 positions: with one it is never turned away from upright, "
        "and with more a turn is too small to see, so that the puzzle looks solved while it is not"};

const mtPuzzleParameter kJigsawRotationStep = {
    .key = "rotationStep",
    .usual = 0,
    .least = kFullTurnDegrees / kMostTurnPositions,
    .most = kFullTurnDegrees / 2,
    .divides = kFullTurnDegrees,
    .eitherSign = true,
    .why =
        "a jigsaw piece turns by a whole part of the circle from 10 to 180 degrees, such as 90 or 45: by another "
        "step it comes upright only after hundreds of turns, if ever, or stops so near upright that it looks placed "
        "while it is not"};

const mtPuzzleParameter kJigsawRangeX = ScatterRange("xRange",
                                                     "the jigsaw's pieces are scattered within that many pixels of "
                                                     "stackOriginX, and farther they would land far outside the scene");

const mtPuzzleParameter kJigsawRangeY = ScatterRange("yRange",
                                                     "the jigsaw's pieces are scattered within that many pixels of "
                                                     "stackOriginY, and farther they would land far outside the scene");

const mtPuzzleParameter kJigsawPieceWidth = PieceSide(
    "width", "the jigsaw's picture is cut into pieces of that many pixels across, which cannot be fewer than 1");

const mtPuzzleParameter kJigsawPieceHeight = PieceSide(
    "height",
    "the jigsaw's picture is cut into pieces of that many pixels from top to bottom, which cannot be fewer than 1");

}  // namespace mtPuzzleParameters

bool mtPuzzleParameter::Allows(int value) const {
  if (value == 0) return true;
  const int64_t size = eitherSign ? std::llabs(int64_t{value}) : int64_t{value};
  return size >= least && size <= most && (divides == 0 || divides % size == 0);
}

int mtPuzzleParameter::Playable(int value) const {
  if (value == 0) return usual;
  if (Allows(value)) return value;
  if (!nearestBound) return usual;
  const int64_t size = std::clamp<int64_t>(eitherSign ? std::llabs(int64_t{value}) : int64_t{value}, least, most);
  return static_cast<int>(value < 0 && eitherSign ? -size : size);
}

int KeepPlayable(int value, const mtPuzzleParameter& parameter) { return parameter.Playable(value); }

int ReadPuzzleParameter(const KeyValueTable& scene, const mtPuzzleParameter& parameter) {
  const int value = GetTableInt(scene, parameter.key, 0);
  if (!parameter.Allows(value)) {
    const mtCEntityManager* manager = mtCEntityManager::Current();
    FH50::ReportContentMistake(FH50::ContentMistake::kError,
                               manager ? manager->GetPlaceOfEntry(parameter.key) : FH50::TContentPlace{},
                               TStringFormat::Format("%s is %d, but %s; the puzzle is played as if it were %d",
                                                     parameter.key, value, parameter.why, parameter.Playable(value)));
  }
  return parameter.Playable(value);
}
