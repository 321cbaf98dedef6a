#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace support {

/// The address sanitizer keeps freed memory aside for a while, so that there the peak counts every copy ever made.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kFreedMemoryIsKept = true;
#else
constexpr bool kFreedMemoryIsKept = false;
#endif

/// The most memory that the process has held at once. Only memory that was written to counts.
inline int64_t PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace support
