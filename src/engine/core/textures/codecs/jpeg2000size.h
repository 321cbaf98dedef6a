#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/base/bytereader.h"

namespace FH50 {

/// What the size marker of a JPEG 2000 code stream claims. The library reserves memory for every tile and component as
/// it reads the header, and for every sample before it decodes one, so these are weighed before it sees the file.
struct Jpeg2000Claim {
  int64_t width = 0;
  int64_t height = 0;
  int64_t components = 0;
  /// Of all components, each at one for every multiple of its step within the picture. These two may be far beyond
  /// any integer's range.
  double samples = 0;
  double tiles = 0;
};

/// From a JP2 container or a bare code stream; nothing when the marker is missing, cut short or makes no sense, and
/// then `fault` says which.
std::optional<Jpeg2000Claim> ReadJpeg2000Claim(TByteSpan file, std::string& fault);

}  // namespace FH50
