#pragma once

#include <cstdint>
#include <optional>

// How descriptions give positions and sizes. A plain position counts from the parent's near edge, kCenter + d from the
// centred place and kMax + d from the far edge. A size of kMax + d stretches to that far position, and a negative size
// extends backwards from the position.

namespace FH50 {

inline constexpr int32_t kCenter = 80000;
inline constexpr int32_t kMax = 160000;

enum class Axis { kHorizontal, kVertical };

/// Which point of a window its position names.
enum class Anchor { kNear, kMiddle, kFar };

/// A position and a size along one axis.
struct TExtent {
  int32_t position = 0;
  int32_t size = 0;
};

/// Reads the bits of a description's "align" value.
Anchor AnchorOf(int32_t alignment, Axis axis);

bool IsRelativePosition(int32_t position);
bool IsRelativeSize(int32_t size);

/// Turns the encoded values into pixels. `parentSize` is empty for a window without a parent, to which only the anchor
/// applies. An anchor other than kNear leaves an extent of size 0 as it is.
TExtent ResolveExtent(TExtent extent, Anchor anchor, std::optional<int32_t> parentSize);

}  // namespace FH50
