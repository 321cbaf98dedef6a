#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace host {

/// A new random (version 4) GUID. Any thread may call it.
std::array<uint8_t, 16> NewGuid();

/// What the operating system tells of the machine, for the description that the metrics keep. What it does not tell
/// is empty.
struct MachineDescription {
  std::string operatingSystem;  ///< The distribution and the kernel with their versions, and the architecture.
  std::string processor;        ///< Its model and the number of processors that the program may use.
  std::string memory;           ///< The physical memory, in megabytes.
};

/// Reads it afresh; any thread may call it.
MachineDescription DescribeMachine();

}  // namespace host
