#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/base/bytereader.h"
#include "engine/core/math/color.h"
#include "engine/core/text/spanrasteriser.h"

namespace FH50 {

/// An outline, rasterised.
struct TGlyphShape {
  std::vector<TSpan> spans;
  std::vector<TColor> colours;  ///< Those that the outline itself defines, for slot 1 upwards.
};

/// Everything that decides the pixels of a glyph.
struct TGlyphKey {
  const uint8_t* outline = nullptr;
  int phaseX = 0;  ///< Quarter pixels from the corner of the pixel that holds the glyph's origin.
  int phaseY = 0;
  TShapeTransform transform;

  bool operator==(const TGlyphKey&) const = default;
};

/// Runs outlines (see mvecformat.h) through the rasteriser and remembers what came out.
class TGlyphCache {
 public:
  /// The shape of an outline that never moves in memory, rasterised on first use. Valid until `Trim`.
  const TGlyphShape& Get(TByteSpan outline, const TShapeTransform& transform, int phaseX, int phaseY);

  /// The shape of any outline, which is not remembered. One that is cut off or holds an unknown command ends there.
  TGlyphShape Rasterise(TByteSpan outline, const TShapeTransform& transform, int phaseX, int phaseY);

  /// Starts afresh once the cache has grown large, as it does under text whose scale or angle is animated.
  void Trim();

  size_t GetShapeCount() const { return shapes_.size(); }

 private:
  struct KeyHash {
    size_t operator()(const TGlyphKey& key) const;
  };

  TSpanRasteriser rasteriser_;
  std::unordered_map<TGlyphKey, TGlyphShape, KeyHash> shapes_;
  size_t bytes_ = 0;
};

}  // namespace FH50
