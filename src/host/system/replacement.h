#pragma once

#include <string>
#include <string_view>

namespace packer {

/// Writes the bytes beside `place` and renames them into it only once all of them have reached the disk, so that a
/// failed write leaves what was there before and no draft beside it. On failure, `reason` says which step failed and
/// what the system gave as its cause, as "the disk took 4096 of 10000 bytes (No space left on device)".
bool WriteInPlace(const std::string& place, std::string_view bytes, std::string& reason);

}  // namespace packer
