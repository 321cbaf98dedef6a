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

/// The smallest whole number from 0 to `limit` that is not below `value`; 0 for NaN. Without branches, as a batch
/// holds many thousands of these.
int CeilWithin(float value, float limit) {
  const float within = std::min(std::max(0.0f, value), limit);
  const int whole = static_cast<int>(within);
  return whole + (static_cast<float>(whole) < within);
}

}  // namespace

bool SpanBatch::Add(const Geometry& geometry, Size target) {
  if (geometry.layout != VertexLayout::kScreen || geometry.primitive != Primitive::kLineList) return false;
  if (!geometry.indices.empty()) return false;

  // Room for every span first, so that the loop only stores.
  const size_t sizeBefore = spans_.size();
  spans_.resize(sizeBefore + geometry.vertexCount / 2);
  Span* next = spans_.data() + sizeBefore;
  const auto* const bytes = static_cast<const uint8_t*>(geometry.vertices);
  const auto width = static_cast<float>(target.width);
  const auto height = static_cast<float>(target.height);
  for (size_t i = 0; i + 1 < geometry.vertexCount; i += 2) {
    ScreenVertex ends[2];
    std::memcpy(ends, bytes + i * sizeof(ScreenVertex), sizeof ends);
    if (ends[0].y != ends[1].y || ends[0].colour != ends[1].colour) {
      spans_.resize(sizeBefore);
      return false;
    }
    const float row = ends[0].y + 0.5f;
    const int left = CeilWithin(std::min(ends[0].x, ends[1].x), width);
    const int right = CeilWithin(std::max(ends[0].x, ends[1].x), width);
    if (left < right && row >= 0 && row < height) {
      *next++ = {static_cast<int>(row), left, right, ends[0].z, ends[0].colour};
    }
  }
  spans_.resize(static_cast<size_t>(next - spans_.data()));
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

SpanBatch::Remembered* SpanBatch::Recall() {
  // Spans are compared as bytes. A list that differs mostly does so early, and a same one costs far less to compare
  // than to paint.
  static_assert(sizeof(Span) == 5 * sizeof(uint32_t));
  for (Remembered& each : remembered_) {
    if (each.spans.size() == spans_.size() &&
        std::memcmp(each.spans.data(), spans_.data(), spans_.size() * sizeof(Span)) == 0) {
      return &each;
    }
  }
  return nullptr;
}

std::optional<SpanBatch::Painting> SpanBatch::Paint() {
  if (spans_.size() < kFewestPaintedSpans) return std::nullopt;
  ++paintings_;
  if (Remembered* const known = Recall()) {
    known->lastUse = paintings_;
    spans_.assign(known->overlaps.begin(), known->overlaps.end());
    return Painting{known->place, static_cast<size_t>(known - remembered_.data()), false};
  }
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
  Remembered& oldest = *std::ranges::min_element(remembered_, {}, &Remembered::lastUse);
  oldest.place = bounds;
  oldest.lastUse = paintings_;
  oldest.spans.swap(spans_);
  oldest.overlaps = overlaps_;
  spans_.swap(overlaps_);
  return Painting{bounds, static_cast<size_t>(&oldest - remembered_.data()), true};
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
