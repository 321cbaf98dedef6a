#pragma once

#include <cstdint>

#include "engine/core/math/color.h"
#include "engine/core/math/matrix.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vector.h"
#include "engine/core/render/drawmodes.h"

namespace FH50 {

/// Where and how one texture is drawn. A sprite combines its own with its parent's.
struct TDrawSpec {
  // The bits of `flags`.
  static constexpr uint32_t kMirrorX = 1;
  static constexpr uint32_t kMirrorY = 2;
  static constexpr uint32_t kUseSourceRect = 4;   ///< Draw `sourceRect`, not the whole picture.
  static constexpr uint32_t kUseOffset = 8;       ///< Place the picture by `offset`, not by its centre.
  static constexpr uint32_t kMirrorInPlace = 16;  ///< Mirror within the quad's box, not about the origin.
  static constexpr uint32_t kSourceRotated = 32;  ///< The source rectangle is stored a quarter turn anticlockwise.

  explicit TDrawSpec(const TVec2& position = {}, float alpha = 1, float scale = 1, uint32_t flags = 0);

  /// This state as seen through `parent`: its transform, alpha and mirroring apply after ours, and its
  /// blend mode stands in for an unspecified one. The colour is not handed down.
  TDrawSpec Concat(const TDrawSpec& parent) const;

  TMat3 matrix;  ///< Row vectors; the third row is the position.
  TVec2 offset;  ///< The point of the picture that lands on the position.
  TColor colour{1.0f, 1.0f, 1.0f, 1.0f};
  float alpha;
  TRect sourceRect;
  uint32_t flags;
  BlendMode blendMode = BlendMode::kUnspecified;
};

}  // namespace FH50
