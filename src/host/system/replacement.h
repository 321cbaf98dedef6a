#pragma once

#include <string>
#include <string_view>

// How a file is replaced by new bytes, whole or not at all.
namespace host {

/// Where the bytes that replace the file at `path` go: the path itself, or, where it is a link, the file that the link
/// leads to, so that the link stays a link and what it leads to is kept up to date. Empty where it is a link that leads
/// to nothing that can be written, and then `reason` says why, as "No such file or directory".
std::string ReplacementPlace(const std::string& path, std::string& reason);

/// Writes the bytes beside `place` and renames them into it only once all of them have reached the disk, so that a
/// failed write leaves what was there before and no draft beside it. On failure, `reason` says which step failed and
/// what the system gave as its cause, as "the disk took 4096 of 10000 bytes (No space left on device)".
bool WriteInPlace(const std::string& place, std::string_view bytes, std::string& reason);

}  // namespace host
