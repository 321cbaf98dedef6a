#include "host/graphics/spanbatch.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace host {
namespace {

constexpr size_t kFewestPaintedSpans = 256;
constexpr size_t kPixelsWorthALine = 60;
/// Marks a pixel as covered without drawing it.
constexpr uint32_t kCoveredInvisibly = 1;

static_assert(sizeof(ScreenVertex) == VertexSize(VertexLayout::kScreen));

/// The smallest whole number from 0 to `limit` that is not below `value`; 0 for NaN.
int CeilWithin(float value, int limit) {
  if (!(value > 0)) return 0;
  if (value >= static_cast<float>(limit)) return limit;
  const int whole = static_cast<int>(value);
  return whole + (static_cast<float>(whole) < value);
}

}  // namespace

bool SpanBatch::Add(const Geometry& geometry, Size target) {
  if (geometry.layout != VertexLayout::kScreen || geometry.primitive != Primitive::kLineList) return false;
  if (!geometry.indices.empty()) return false;

  const size_t sizeBefore = spans_.size();
  for (size_t i = 0; i + 1 < geometry.vertexCount; i += 2) {
    ScreenVertex ends[2];
    std::memcpy(ends, static_cast<const uint8_t*>(geometry.vertices) + i * sizeof(ScreenVertex), sizeof ends);
    if (ends[0].y != ends[1].y || ends[0].colour != ends[1].colour) {
      spans_.resize(sizeBefore);
      return false;
    }
    const float row = ends[0].y + 0.5f;
    const int left = CeilWithin(std::min(ends[0].x, ends[1].x), target.width);
    const int right = CeilWithin(std::max(ends[0].x, ends[1].x), target.width);
    if (left < right && row >= 0 && row < static_cast<float>(target.height)) {
      spans_.push_back({static_cast<int>(row), left, right, ends[0].z, ends[0].colour});
    }
  }
  return true;
}

Rect SpanBatch::Bounds() const {
  int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
  for (const Span& span : spans_) {
    left = std::min(left, span.left);
    right = std::max(right, span.right);
    top = std::min(top, span.row);
    bottom = std::max(bottom, span.row + 1);
  }
  return {left, top, right - left, bottom - top};
}

std::optional<Rect> SpanBatch::Paint() {
  if (spans_.size() < kFewestPaintedSpans) return std::nullopt;
  const Rect bounds = Bounds();
  const size_t area = static_cast<size_t>(bounds.width) * bounds.height;
  if (area > spans_.size() * kPixelsWorthALine) return std::nullopt;

  picture_.assign(area, 0);
  overlaps_.clear();
  for (const Span& span : spans_) {
    const bool visible = span.colour >> 24 != 0;
    uint32_t* pixel = &picture_[static_cast<size_t>(span.row - bounds.y) * bounds.width + (span.left - bounds.x)];
    bool inOverlap = false;
    for (int x = span.left; x < span.right; ++x, ++pixel) {
      // Some blends change the target even at alpha 0, so such a pixel is kept as a line too.
      const bool overlaps = *pixel != 0 || !visible;
      if (overlaps && !inOverlap) overlaps_.push_back({span.row, x, x, span.depth, span.colour});
      if (overlaps) ++overlaps_.back().right;
      inOverlap = overlaps;
      if (*pixel == 0) *pixel = visible ? span.colour : kCoveredInvisibly;
    }
  }
  spans_.swap(overlaps_);
  return bounds;
}

Geometry SpanBatch::TakeLines() {
  lines_.clear();
  for (const Span& span : spans_) {
    // From the first pixel's centre to the centre of the one after the last, which a line leaves out.
    for (const int x : {span.left, span.right}) {
      lines_.push_back({static_cast<float>(x), static_cast<float>(span.row), span.depth, 1, span.colour, 0, 0});
    }
  }
  spans_.clear();
  return {Primitive::kLineList, VertexLayout::kScreen, lines_.data(), lines_.size()};
}

}  // namespace host
