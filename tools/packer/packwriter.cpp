#include "packer/packwriter.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

namespace packer {
namespace {

std::string LittleEndian32(size_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

}  // namespace

std::optional<std::string> BuildPack(const std::map<std::string, std::string>& files) {
  std::string pack = "QMPK" + LittleEndian32(files.size());
  size_t offset = pack.size();
  for (const auto& [name, bytes] : files) offset += sizeof(uint8_t) + name.size() + 2 * sizeof(int32_t);

  for (const auto& [name, bytes] : files) {
    if (name.size() > std::numeric_limits<uint8_t>::max()) return std::nullopt;
    pack += static_cast<char>(name.size()) + name + LittleEndian32(offset) + LittleEndian32(bytes.size());
    offset += bytes.size();
  }
  if (offset > std::numeric_limits<int32_t>::max()) return std::nullopt;
  for (const auto& [name, bytes] : files) pack += bytes;
  return pack;
}

std::string BuildZxml(std::string_view xml) {
  uLongf size = compressBound(xml.size());
  std::string stream(size, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(xml.data()), xml.size(),
            Z_BEST_COMPRESSION);
  stream.resize(size);
  return "ZXML" + LittleEndian32(stream.size()) + LittleEndian32(xml.size()) + stream;
}

}  // namespace packer
