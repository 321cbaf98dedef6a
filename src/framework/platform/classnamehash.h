#pragma once

#include <cstdint>

#include "framework/platform/types.h"

inline constexpr uint32_t kClassNameHashSeed = 5381;
inline constexpr uint32_t kClassNameHashFactor = 33;

/// The identifier of a component, screen, window element or particle operator: a hash of its (ASCII) class name.
constexpr uint32_t ClassNameHash(const char* name) {
  uint32_t hash = kClassNameHashSeed;
  for (; *name != '\0'; ++name) hash = hash * kClassNameHashFactor + static_cast<unsigned char>(*name);
  return hash;
}

/// The same hash over the code points of a name read from content.
inline uint32_t ClassNameHash(const TString& name) {
  uint32_t hash = kClassNameHashSeed;
  for (int index = 0; index < name.Length(); ++index) hash = hash * kClassNameHashFactor + name.CharAt(index);
  return hash;
}
