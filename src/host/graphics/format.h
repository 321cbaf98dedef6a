#pragma once

#include <cstdint>

namespace host {

/// Pixel and depth formats. The letters name the bit fields of a little-endian word from its top; X is unused. The real
/// device offers `kA8R8G8B8` and `kX8R8G8B8`. Log lines show the numbers, and display modes sort by them.
enum class Format : int32_t {
  kUnknown = 0,
  kR8G8B8 = 20,
  kA8R8G8B8 = 21,
  kX8R8G8B8 = 22,
  kR5G6B5 = 23,
  kX1R5G5B5 = 24,
  kA1R5G5B5 = 25,
  kA4R4G4B4 = 26,
  kR3G3B2 = 27,
  kA8R3G3B2 = 29,
  kX4R4G4B4 = 30,
  kA2B10G10R10 = 31,
  kA8B8G8R8 = 32,
  kX8B8G8R8 = 33,
  kA2R10G10B10 = 35,
  kA16B16G16R16 = 36,
  kD16Lockable = 70,
  kD32 = 71,
  kD15S1 = 73,
  kD24S8 = 75,
  kD24X8 = 77,
  kD24X4S4 = 79,
  kD16 = 80,
  kD32FloatLockable = 82,
  kD24FloatS8 = 83,
};

}  // namespace host
