#include "engine/core/windows/layout.h"

#include "engine/core/math/convert.h"

namespace FH50 {
namespace {

// Each encoding claims the values around its constant.
constexpr int32_t kFirstCentred = kCenter / 2;
constexpr int32_t kFirstFar = (kCenter + kMax) / 2;

bool IsFar(int64_t value) { return value >= kFirstFar; }
bool IsCentred(int64_t value) { return value >= kFirstCentred && !IsFar(value); }

// Scripts supply the values, so the sums are taken in 64 bits.
TExtent Narrow(int64_t position, int64_t size) {
  return {TruncateToInt(static_cast<double>(position)), TruncateToInt(static_cast<double>(size))};
}

int64_t ResolvePosition(int64_t position, int64_t size, int64_t parentSize) {
  if (IsFar(position)) return parentSize + (position - kMax);
  if (IsCentred(position)) return (parentSize - size) / 2 + (position - kCenter);
  return position;
}

TExtent Stretch(int64_t position, int64_t size, int64_t parentSize) {
  const int64_t margin = size - kMax;
  if (IsCentred(position)) {
    const int64_t shift = position - kCenter;
    if (shift >= 0) return Narrow(2 * shift - margin / 2, margin - 2 * shift + parentSize);
    return Narrow(-margin / 2, margin + 2 * shift + parentSize);
  }
  position = ResolvePosition(position, 0, parentSize);
  return Narrow(position, parentSize + margin - position);
}

}  // namespace

Anchor AnchorOf(int32_t alignment, Axis axis) {
  constexpr int32_t kMiddleBit = 1;
  constexpr int32_t kFarBit = 2;
  constexpr int kVerticalShift = 2;
  const int32_t bits = axis == Axis::kVertical ? alignment >> kVerticalShift : alignment;
  if (bits & kMiddleBit) return Anchor::kMiddle;
  return bits & kFarBit ? Anchor::kFar : Anchor::kNear;
}

bool IsRelativePosition(int32_t position) { return position >= kFirstCentred; }

bool IsRelativeSize(int32_t size) { return size < 0 || IsFar(size); }

TExtent ResolveExtent(TExtent extent, Anchor anchor, std::optional<int32_t> parentSize) {
  int64_t position = extent.position;
  const int64_t size = extent.size;
  if (anchor != Anchor::kNear && !IsCentred(position)) {
    if (size == 0) return extent;
    position -= anchor == Anchor::kMiddle ? size / 2 : size;
  }
  if (!parentSize) return Narrow(position, size);

  if (IsFar(size)) return Stretch(position, size, *parentSize);
  if (IsFar(-size)) return Stretch(position, -size, *parentSize);
  if (size < 0) return Narrow(ResolvePosition(position, -size, *parentSize) + size, -size);
  return Narrow(ResolvePosition(position, size, *parentSize), size);
}

}  // namespace FH50
