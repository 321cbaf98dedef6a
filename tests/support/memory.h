#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace support {

/// The address and thread sanitizers keep freed memory aside for a while, so that there the peak counts every copy
/// ever made.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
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
