#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace packer {

/// The bytes of a pack (see engine/core/files/flatfile.h) that holds these files, by virtual name. Nothing when a name
/// is longer than 255 bytes or the pack would pass 2 GiB.
std::optional<std::string> BuildPack(const std::map<std::string, std::string>& files);

/// The bytes of the compressed container (see engine/core/files/zxml.h) for an XML text.
std::string BuildZxml(std::string_view xml);

}  // namespace packer
