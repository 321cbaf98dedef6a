#include "framework/minigames/puzzleparameters.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "framework/entities/entitymanager.h"

namespace {

constexpr int kFullTurnDegrees = 360;
/// Far beyond any scene; twice as much still fits the random draw.
constexpr int kFarthestScatter = 1 << 20;
/// A picture wider or higher than this is refused by the picture reader.
constexpr int kLargestPiece = 1 << 16;

}  // namespace

namespace mtPuzzleParameters {

namespace {

/// How far a cut jigsaw's pieces are scattered along one axis. Without a scatter they would start in place, so a value
/// beyond the bounds plays as the nearest of them.
constexpr mtPuzzleParameter ScatterRange(const char* key, const char* whyTooLarge) {
  return {.key = key,
          .usual = 0,
          .least = 1,
          .most = kFarthestScatter,
          .eitherSign = true,
          .nearestBound = true,
          .whyTooLarge = whyTooLarge};
}

/// A side of the pieces that a jigsaw's picture is cut into, in pixels.
constexpr mtPuzzleParameter PieceSide(const char* key, const char* whyTooSmall, const char* whyTooLarge) {
  return {.key = key,
          .usual = 0,
          .least = 1,
          .most = kLargestPiece,
          .whyTooSmall = whyTooSmall,
          .whyTooLarge = whyTooLarge};
}

}  // namespace

const mtPuzzleParameter kRotateSteps = {
    .key = "steps",
    .usual = 4,
    .least = 2,
    .most = std::numeric_limits<int>::max(),
    .turn = mtPieceTurn::kPositions,
    .whyTooSmall =
        "a piece of the rotate puzzle takes a number of positions from 2 to 359, and with fewer it never "
        "leaves upright",
    .whyNearUpright =
        "a piece of the rotate puzzle takes a number of positions from 2 to 359, and with more it can "
        "rest a degree or less from upright, where it looks solved while it is not"};

const mtPuzzleParameter kJigsawRotationStep = {
    .key = "rotationStep",
    .usual = 0,
    .least = 1,
    .most = std::numeric_limits<int>::max(),
    .turn = mtPieceTurn::kDegrees,
    .eitherSign = true,
    .whyNearUpright =
        "a jigsaw piece turned by a step that shares no factor with 360, such as 1, 7 or 11, comes to "
        "rest one degree from upright, where it looks placed while it does not snap"};

const mtPuzzleParameter kJigsawRangeX = ScatterRange("xRange",
                                                     "the jigsaw's pieces are scattered within that many pixels of "
                                                     "stackOriginX, and farther they would land far outside the scene");

const mtPuzzleParameter kJigsawRangeY = ScatterRange("yRange",
                                                     "the jigsaw's pieces are scattered within that many pixels of "
                                                     "stackOriginY, and farther they would land far outside the scene");

const mtPuzzleParameter kJigsawPieceWidth = PieceSide(
    "width", "the jigsaw's picture is cut into pieces of that many pixels across, which cannot be fewer than 1",
    "the jigsaw's picture is cut into pieces of that many pixels across, which cannot be more than 65536, "
    "the widest picture that the game reads");

const mtPuzzleParameter kJigsawPieceHeight = PieceSide(
    "height",
    "the jigsaw's picture is cut into pieces of that many pixels from top to bottom, which cannot be fewer than 1",
    "the jigsaw's picture is cut into pieces of that many pixels from top to bottom, which cannot be more than 65536, "
    "the highest picture that the game reads");

}  // namespace mtPuzzleParameters

double mtPuzzleParameter::NearestRestOffUpright(int value) const {
  const int64_t size = std::llabs(int64_t{value});
  switch (turn) {
    case mtPieceTurn::kNone: return 0.0;
    case mtPieceTurn::kPositions: return size < 2 ? 0.0 : double{kFullTurnDegrees} / static_cast<double>(size);
    case mtPieceTurn::kDegrees:
      // Turned again and again, a piece rests at every multiple of the step's common factor with the full turn.
      return static_cast<double>(std::gcd(size % kFullTurnDegrees, int64_t{kFullTurnDegrees}) % kFullTurnDegrees);
  }
  return 0.0;
}

bool mtPuzzleParameter::Allows(int value) const {
  if (value == 0) return true;
  const int64_t size = eitherSign ? std::llabs(int64_t{value}) : int64_t{value};
  if (size < least || size > most) return false;
  const double offset = NearestRestOffUpright(value);
  return turn == mtPieceTurn::kNone || offset == 0.0 || offset > kLooksUprightDegrees;
}

const char* mtPuzzleParameter::WhyRefused(int value) const {
  const int64_t size = eitherSign ? std::llabs(int64_t{value}) : int64_t{value};
  if (size < least) return whyTooSmall;
  return size > most ? whyTooLarge : whyNearUpright;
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
    // Quoted as it is written: a number beyond the range that the game reads would read as another.
    const auto written = scene.find(parameter.key);
    FH50::ReportContentMistake(
        FH50::ContentMistake::kError, manager ? manager->GetPlaceOfEntry(parameter.key) : FH50::TContentPlace{},
        TStringFormat::Format("%s is %s, but %s; the puzzle is played as if it were %d", parameter.key,
                              written == scene.end() ? TString() : written->second, parameter.WhyRefused(value),
                              parameter.Playable(value)));
  }
  return parameter.Playable(value);
}
