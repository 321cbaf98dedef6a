#pragma once

#include <memory>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/textures/atlas/rectanglepacker.h"
#include "engine/core/textures/texturedata.h"

// The geometry and the pixels of one page of an atlas.

namespace FH50 {

/// A picture on its way into a page.
struct TTextureImageInfo : TImageInfo {
  std::shared_ptr<TTexture> source;
  TRect sourceRect;
  std::vector<TString> names;  ///< Several for frames of an animation that show the same rectangle.
};

/// Logs and clamps a source rectangle that reaches outside its source.
void ValidateImage(TTextureImageInfo& image);

struct PageLayout {
  TextureSize size;
  size_t placed = 0;
};

/// Finds a page not much larger than `images` need and packs them into it; those that found a place come first
/// afterwards. Some are left over when the largest page is full, or when `giveUp` answers true.
PageLayout LayOutPage(std::vector<TTextureImageInfo>& images, bool (*giveUp)());

/// Copies a placed picture into its page. A turned one goes a quarter anticlockwise.
void CopyToPage(const TTextureImageInfo& image, Image& page);

}  // namespace FH50
