#include "framework/platform/paths/curvedpath.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kChordPerBow = 5.0f;
constexpr int kHookQuarterTurns = 12;
constexpr float kQuarterTurn = kPi / 2.0f;

TVec2 ArcApex(const TVec2& start, const TVec2& end) {
  const TVec2 bow = (start - end) / kChordPerBow;
  const TVec2 middle = start + (end - start) * 0.5f;
  return middle + (end.x < start.x ? TVec2(bow.y, -bow.x) : TVec2(-bow.y, bow.x));
}

std::vector<TVec2> HookPoints(const TVec2& start, const TVec2& end, float radiusX, float radiusY) {
  std::vector<TVec2> points = {start, ArcApex(start, end)};
  if (radiusX <= 0.0f && radiusY <= 0.0f) {
    points.push_back(end);
    return points;
  }

  const float step = end.x < 0.0f ? -kQuarterTurn : kQuarterTurn;
  float angle = std::atan2(start.x - end.x, start.y - end.y);
  for (int turn = 0; turn < kHookQuarterTurns; ++turn) {
    points.push_back(end + TVec2(std::cos(angle) * radiusX, std::sin(angle) * radiusY));
    angle += step;
  }
  return points;
}

}  // namespace

mtCArcPath::mtCArcPath(const TVec2& start, const TVec2& end, float durationMs)
    : mtCCurvedPath(BezierSpline({start, ArcApex(start, end), end}, durationMs)) {}

mtCHookPath::mtCHookPath(const TVec2& start, const TVec2& end, float durationMs, float radiusX, float radiusY)
    : mtCCurvedPath(BezierSpline(HookPoints(start, end, radiusX, radiusY), durationMs)) {}
