#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace support {

/// The most memory that the process has held at once. Only memory that was written to counts.
inline int64_t PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace support
