#include "engine/core/text/spanrasteriser.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace FH50 {
namespace {

constexpr int kSubPixelReach = TSpanRasteriser::kReach * kSubPixels;
constexpr int kMostCapPoints = 7;

/// Wider strokes get rounder ends.
int CapPointCount(float strokeWidth) {
  if (strokeWidth <= 2) return 3;
  return strokeWidth <= 4 ? 5 : kMostCapPoints;
}

/// The last sub-row whose sample line, through its middle, is not below `y`.
int LastSubRowAbove(float y) {
  return static_cast<int>(std::floor(std::clamp<float>(y, -kSubPixelReach, kSubPixelReach) - 0.5f));
}

/// Which colour each layer shows at the point that a walk along a sub-row has reached.
class LayerStates {
 public:
  explicit LayerStates(int count) : count_(count) { std::fill_n(slots_.begin(), count, kTransparentSlot); }

  uint8_t TopSlot() const {
    for (int layer = count_ - 1; layer >= 0; --layer) {
      if (slots_[layer] != kTransparentSlot) return slots_[layer];
    }
    return kTransparentSlot;
  }

  void Cross(uint8_t layer, uint8_t slot, int winding) {
    if (layer < kStrokeCount) {
      windings_[layer] += winding;
      slots_[layer] = windings_[layer] != 0 ? StrokeSlot(layer) : kTransparentSlot;
    } else {
      slots_[layer] = slots_[layer] != slot ? slot : kTransparentSlot;
    }
  }

 private:
  int count_;
  std::array<uint8_t, 256> slots_;
  std::array<int, kStrokeCount> windings_{};
};

}  // namespace

void TSpanRasteriser::BeginShape(const TShapeTransform& transform, int phaseX, int phaseY) {
  transform_ = transform;
  phaseX_ = phaseX;
  phaseY_ = phaseY;
  layerCount_ = 0;
  crossings_.clear();
}

TVec2 TSpanRasteriser::Transform(TVec2 point) const {
  if (transform_.italic) point.x -= point.y / kItalicRise;
  const float x = point.x * transform_.scaleX;
  const float y = point.y * transform_.scaleY;
  return {x * transform_.cos - y * transform_.sin, x * transform_.sin + y * transform_.cos};
}

void TSpanRasteriser::AddEdge(TVec2 from, TVec2 to, uint8_t slot, uint8_t layer) {
  TVec2 top = Transform(from);
  TVec2 bottom = Transform(to);
  const bool upward = top.y > bottom.y;
  if (upward) std::swap(top, bottom);

  const double slope = (double{bottom.x} - top.x) / (double{bottom.y} - top.y);
  if (!std::isfinite(slope) || !std::isfinite(top.y)) return;

  const int lastSubRow = LastSubRowAbove(bottom.y);
  for (int subRow = LastSubRowAbove(top.y) + 1; subRow <= lastSubRow; ++subRow) {
    const double x = top.x + (subRow + 0.5 - top.y) * slope + phaseX_;
    crossings_.push_back({subRow + phaseY_,
                          static_cast<float>(std::clamp(x, -2.0 * kSubPixelReach, 2.0 * kSubPixelReach)), slot, layer,
                          static_cast<int8_t>(upward ? 1 : -1)});
  }
  layerCount_ = std::max(layerCount_, layer + 1);
}

void TSpanRasteriser::AddStroke(TVec2 from, TVec2 to, int stroke) {
  const float width = transform_.strokeWidths[stroke];
  if (width == 0) return;

  const float radiusX = kSubPixels * width / transform_.scaleX;
  const float radiusY = kSubPixels * width / transform_.scaleY;
  const float direction = std::atan2(to.y - from.y, to.x - from.x);
  const int capPoints = CapPointCount(width);

  std::array<TVec2, 2 * kMostCapPoints> ring;
  for (int i = 0; i < capPoints; ++i) {
    const float angle = direction + kPi * (0.5f + static_cast<float>(i) / (capPoints - 1));
    const TVec2 reach{std::cos(angle) * radiusX, std::sin(angle) * radiusY};
    ring[i] = from + reach;
    ring[capPoints + i] = to - reach;
  }
  for (int i = 0; i < 2 * capPoints; ++i) {
    AddEdge(ring[i], ring[(i + 1) % (2 * capPoints)], StrokeSlot(stroke), static_cast<uint8_t>(stroke));
  }
}

void TSpanRasteriser::Rasterise(std::vector<TSpan>& spans) {
  std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& a, const Crossing& b) {
    return a.subRow != b.subRow ? a.subRow < b.subRow : a.x < b.x;
  });

  const Crossing* const end = crossings_.data() + crossings_.size();
  for (const Crossing* first = crossings_.data(); first != end;) {
    const int subRow = first->subRow;
    const Crossing* next = std::find_if(first, end, [subRow](const Crossing& c) { return c.subRow != subRow; });
    ScanSubRow(first, next);
    if (next == end || next->subRow >> 2 != subRow >> 2) FlushRow(subRow >> 2, spans);
    first = next;
  }
  crossings_.clear();
}

void TSpanRasteriser::ScanSubRow(const Crossing* begin, const Crossing* end) {
  LayerStates layers(layerCount_);
  uint8_t spanSlot = kTransparentSlot;
  int spanStart = 0;
  int spanEnd = 0;
  for (const Crossing* crossing = begin; crossing != end; ++crossing) {
    const uint8_t slotOnTheLeft = layers.TopSlot();
    if (slotOnTheLeft != spanSlot) {
      AccumulateSpan(spanStart, spanEnd, spanSlot);
      spanStart = spanEnd;
      spanSlot = slotOnTheLeft;
    }
    spanEnd = static_cast<int>(std::lround(crossing->x));
    layers.Cross(crossing->layer, crossing->slot, crossing->winding);
  }
  AccumulateSpan(spanStart, spanEnd, spanSlot);
}

// The right end counts as covered, which gives small text a little more weight.
void TSpanRasteriser::AccumulateSpan(int x1, int x2, uint8_t slot) {
  if (slot == kTransparentSlot || x1 == x2) return;
  const int left = std::max(x1 + kSubPixelReach, 0);
  const int right = std::min(x2 + 1 + kSubPixelReach, kColumns * kSubPixels - 1);
  if (left >= right) return;

  CoverageBuffer& buffer = coverage_[BufferOfSlot(slot)];
  const auto addStep = [&buffer](int x, int sign) {
    buffer.deltas[x >> 2] += static_cast<int16_t>(sign * (kSubPixels - (x & 3)));
    buffer.deltas[(x >> 2) + 1] += static_cast<int16_t>(sign * (x & 3));
  };
  addStep(left, 1);
  addStep(right, -1);
  buffer.firstDirty = std::min(buffer.firstDirty, left >> 2);
  buffer.lastDirty = std::max(buffer.lastDirty, (right >> 2) + 1);
}

void TSpanRasteriser::FlushRow(int row, std::vector<TSpan>& spans) {
  for (uint8_t index = 0; index < kCoverageBuffers; ++index) {
    CoverageBuffer& buffer = coverage_[index];
    int samples = 0;
    int start = 0;
    for (int column = buffer.firstDirty; column <= buffer.lastDirty; ++column) {
      if (buffer.deltas[column] == 0) continue;
      if (samples > 0) {
        spans.push_back({static_cast<int16_t>(start - kReach), static_cast<int16_t>(column - kReach),
                         static_cast<int16_t>(row), static_cast<uint8_t>(std::min(samples, kCoverageLevels) - 1),
                         index});
      }
      samples += std::exchange(buffer.deltas[column], 0);
      start = column;
    }
    buffer.firstDirty = kColumns;
    buffer.lastDirty = -1;
  }
}

}  // namespace FH50
