#pragma once

#include <functional>
#include <memory>

#include "support/fakegraphics.h"

// The device side of FakeGraphics; tests include that header.
namespace support {

/// Creates or resets the real device through `apply`, with the one back buffer format that it has, and completes
/// `parameters` as a device that has them all would.
host::Result ResetAsReal(FakeGraphics& graphics, host::PresentParameters& parameters,
                         const std::function<host::Result(host::PresentParameters&)>& apply);

std::unique_ptr<host::Device> WrapDevice(FakeGraphics& graphics, std::unique_ptr<host::Device> real,
                                         const host::Caps& caps, const host::PresentParameters& parameters);

}  // namespace support
