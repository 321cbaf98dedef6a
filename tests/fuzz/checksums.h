#pragma once

#include <string>
#include <string_view>

// A library drops what fails its checksum, so without these hardly any changed input would get past it.

namespace fuzz {

std::string WithPngChecksums(std::string_view bytes);

}  // namespace fuzz
