#include "fuzz/checksums.h"

#include <netinet/in.h>
#include <ogg/ogg.h>
#include <zlib.h>

#include <cstring>
#include <numeric>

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

std::string WithOggChecksums(std::string_view bytes) {
  constexpr std::string_view kPageMark = "OggS";
  constexpr long kFixedHeaderSize = 27;  // It ends with the number of segments, whose sizes follow.
  std::string ogg(bytes);
  for (size_t start = ogg.find(kPageMark); start != std::string::npos; start = ogg.find(kPageMark, start + 1)) {
    auto* header = reinterpret_cast<unsigned char*>(&ogg[start]);
    const long left = static_cast<long>(ogg.size() - start);
    if (left < kFixedHeaderSize) break;
    const long headerSize = kFixedHeaderSize + header[kFixedHeaderSize - 1];
    if (left < headerSize) break;
    ogg_page page{header, headerSize, header + headerSize,
                  std::accumulate(header + kFixedHeaderSize, header + headerSize, 0L)};
    if (left >= headerSize + page.body_len) ogg_page_checksum_set(&page);
  }
  return ogg;
}

}  // namespace fuzz
