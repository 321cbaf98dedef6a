#include "title/screens/scoretrail.h"

namespace {

constexpr float kFlightMs = 1500.0f;

}  // namespace

CScoreTrail::CScoreTrail(int amount, const mtPoint& start, const mtPoint& end, mtISpriteBase& parent)
    : amount_(amount), path_(start, end, kFlightMs) {
  backEffect_.Start("particles/scoreTrail2.lua", start, &parent);
  frontEffect_.Start("particles/scoreTrail.lua", start, &parent);
}

bool CScoreTrail::Step(int elapsedMs) {
  if (path_.IsFinished()) return true;
  const mtPoint position = ToPoint(path_.Advance(elapsedMs));
  backEffect_.SetPosition(position);
  frontEffect_.SetPosition(position);
  return false;
}
