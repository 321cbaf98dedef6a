#pragma once

#include <cstdint>
#include <string_view>

/// Hashes bytes, taken as signed, and folds the high half of the sum into the low one. Saved files carry this hash as
/// their checksum, so it can never change.
constexpr uint32_t HashBytes(std::string_view bytes) {
  constexpr uint32_t kFactor = 65599;
  uint32_t hash = 0;
  for (const char byte : bytes) hash = hash * kFactor + static_cast<uint32_t>(static_cast<signed char>(byte));
  return hash ^ (hash >> 16);
}
