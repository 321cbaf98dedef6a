#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace host {

using HardwareAddress = std::array<uint8_t, 6>;

/// The address of the first network adapter, loopback aside. Built-in adapters come before virtual ones, and each kind
/// goes by name, so the answer stays the same from run to run.
std::optional<HardwareAddress> FirstHardwareAddress();

}  // namespace host
