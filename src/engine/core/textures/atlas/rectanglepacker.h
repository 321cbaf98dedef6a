#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math/rect.h"

namespace FH50 {

/// A picture to be packed.
struct TImageInfo {
  TRect rect;             ///< Before packing only its size counts; afterwards it is the place on the page.
  bool rotated = false;   ///< Set when it was placed turned by a quarter, so that `rect` has its sides exchanged.
  bool noRotate = false;  ///< It must stay upright.
};

/// Whether `a` is packed later than `b`: by long side and then short side, or for a picture that must stay upright
/// by height and then width.
bool CompareImageSize(const TImageInfo& a, const TImageInfo& b);

/// Places as many of `images` as it can in `page`, largest first and at least a pixel apart, and returns their
/// number. They come first in the list afterwards; the others follow, unchanged.
size_t PackImages(const TRect& page, std::vector<TImageInfo*>& images);

}  // namespace FH50
