#pragma once

#include <filesystem>

namespace bench {

/// Decodes a PNG, JPEG, JPEG 2000 or Ogg Vorbis file with its library alone, and passes over any other file. Sounds are
/// streamed, so only their first second counts. False when the file is damaged.
bool Decode(const std::filesystem::path& file);

}  // namespace bench
