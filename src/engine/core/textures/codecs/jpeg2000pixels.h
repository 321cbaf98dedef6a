#pragma once

#include <openjpeg.h>

#include "engine/core/base/string.h"
#include "engine/core/textures/image.h"

namespace FH50 {

/// Turns the decoded components of a JPEG 2000 picture into the pixels of `image`, which has the picture's size: in
/// red, green and blue, then perhaps opacity, whatever their colour space, precision and sampling. False when a
/// component cannot be read. The log names a picture whose colours cannot be converted.
bool CopyJpeg2000Components(const opj_image_t& coded, const TString& fileName, Image& image);

}  // namespace FH50
