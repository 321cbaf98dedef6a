#include "framework/platform/paths/bezierspline.h"

#include <algorithm>
#include <utility>

namespace {

TVec2 BezierSegmentPoint(const TVec2& start, const TVec2& first, const TVec2& second, const TVec2& end, float t) {
  const float s = 1.0f - t;
  return start * (s * s * s) + first * (3.0f * t * s * s) + second * (3.0f * t * t * s) + end * (t * t * t);
}

/// Solves the tridiagonal system that makes neighbouring segments join with equal first and second derivatives.
std::vector<TVec2> SolveFirstControlPoints(const std::vector<TVec2>& rightHandSides) {
  const size_t count = rightHandSides.size();
  std::vector<TVec2> controls(count);
  std::vector<float> factors(count);
  float pivot = 2.0f;
  controls[0] = rightHandSides[0] / pivot;
  for (size_t i = 1; i < count; ++i) {
    factors[i] = 1.0f / pivot;
    pivot = (i < count - 1 ? 4.0f : 3.5f) - factors[i];
    controls[i] = (rightHandSides[i] - controls[i - 1]) / pivot;
  }
  for (size_t i = count - 1; i > 0; --i) controls[i - 1] -= controls[i] * factors[i];
  return controls;
}

}  // namespace

BezierSpline::BezierSpline(std::vector<TVec2> points, float durationMs)
    : points_(std::move(points)), duration_(durationMs) {
  ComputeSegmentShares();
  ComputeControlPoints();
}

TVec2 BezierSpline::PointAt(int elapsedMs) {
  elapsed_ += static_cast<float>(std::max(elapsedMs, 0));
  if (IsFinished()) return points_.back();

  // Finding the segment first keeps a long frame from flinging the point far along the previous segment's cubic.
  float fraction = elapsed_ / duration_;
  size_t segment = 0;
  while (segment + 1 < shares_.size() && fraction >= shares_[segment]) fraction -= shares_[segment++];

  const float t = fraction < shares_[segment] ? fraction / shares_[segment] : 1.0f;
  return BezierSegmentPoint(points_[segment], firstControls_[segment], secondControls_[segment], points_[segment + 1],
                            t);
}

void BezierSpline::ComputeSegmentShares() {
  float totalLength = 0.0f;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    shares_.push_back((points_[i + 1] - points_[i]).Length());
    totalLength += shares_.back();
  }
  if (totalLength == 0.0f) return;
  for (float& share : shares_) share /= totalLength;
}

void BezierSpline::ComputeControlPoints() {
  const size_t count = points_.size() - 1;
  if (count == 1) {
    firstControls_ = {(2.0f * points_[0] + points_[1]) / 3.0f};
    secondControls_ = {2.0f * firstControls_[0] - points_[0]};
    return;
  }

  std::vector<TVec2> rightHandSides(count);
  rightHandSides.front() = points_[0] + 2.0f * points_[1];
  for (size_t i = 1; i + 1 < count; ++i) rightHandSides[i] = 4.0f * points_[i] + 2.0f * points_[i + 1];
  rightHandSides.back() = (8.0f * points_[count - 1] + points_[count]) / 2.0f;
  firstControls_ = SolveFirstControlPoints(rightHandSides);

  for (size_t i = 1; i < count; ++i) secondControls_.push_back(2.0f * points_[i] - firstControls_[i]);
  secondControls_.push_back((points_[count] + firstControls_.back()) / 2.0f);
}
