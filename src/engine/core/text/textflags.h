#pragma once

namespace FH50 {

/// How text lies in its box. Combine one horizontal and one vertical flag; centring wins over right and bottom.
inline constexpr int kHAlignLeft = 0;
inline constexpr int kHAlignCenter = 1;
inline constexpr int kHAlignRight = 2;
inline constexpr int kVAlignTop = 0;
inline constexpr int kVAlignCenter = 4;
inline constexpr int kVAlignBottom = 8;
inline constexpr int kNoWrap = 16;

/// The point along the box that text is aligned to, as a share of its width or height: 0, 0.5 or 1.
constexpr float HorizontalAnchor(int flags) { return flags & kHAlignCenter ? 0.5f : flags & kHAlignRight ? 1 : 0; }
constexpr float VerticalAnchor(int flags) { return flags & kVAlignCenter ? 0.5f : flags & kVAlignBottom ? 1 : 0; }

}  // namespace FH50
