#include "fuzz/checksums.h"

#include <netinet/in.h>
#include <zlib.h>

#include <cstring>

namespace fuzz {

std::string WithPngChecksums(std::string_view bytes) {
  constexpr size_t kSignatureSize = 8;
  constexpr size_t kFieldSize = 4;
  constexpr size_t kEmptyChunkSize = 3 * kFieldSize;  // Length, type and checksum.
  std::string png(bytes);
  for (size_t start = kSignatureSize; start + kEmptyChunkSize <= png.size();) {
    uint32_t length = 0;
    std::memcpy(&length, &png[start], kFieldSize);
    const size_t end = start + kEmptyChunkSize + ntohl(length);
    if (end > png.size()) break;
    const auto* typeAndData = reinterpret_cast<const Bytef*>(&png[start + kFieldSize]);
    const uint32_t checksum = htonl(crc32(0, typeAndData, kFieldSize + ntohl(length)));
    std::memcpy(&png[end - kFieldSize], &checksum, kFieldSize);
    start = end;
  }
  return png;
}

}  // namespace fuzz
