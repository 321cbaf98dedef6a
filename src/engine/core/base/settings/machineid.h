#pragma once

#include <array>
#include <cstdint>

#include "engine/core/base/string.h"

namespace FH50 {

/// Sixteen upper-case letters and symbols that stand for a hardware address.
TString MachineIdentifierOf(const std::array<uint8_t, 6>& address);

/// The identifier of this computer, for the setting "computerid". Without a network adapter it is a new one each time.
TString GetMachineIdentifier();

}  // namespace FH50
