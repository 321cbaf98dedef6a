#include "host/system/machine.h"

#include <random>

namespace host {

std::array<uint8_t, 16> NewGuid() {
  std::random_device source;
  std::array<uint8_t, 16> guid{};
  for (uint8_t& byte : guid) byte = static_cast<uint8_t>(source());
  // The version and variant marks; the first three fields of a GUID are little-endian.
  guid[7] = (guid[7] & 0x0F) | 0x40;
  guid[8] = (guid[8] & 0x3F) | 0x80;
  return guid;
}

}  // namespace host
