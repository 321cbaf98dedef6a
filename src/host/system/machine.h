#pragma once

#include <array>
#include <cstdint>

namespace host {

/// A new random (version 4) GUID. Any thread may call it.
std::array<uint8_t, 16> NewGuid();

}  // namespace host
