#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/string.h"

namespace FH50 {

class TLuaFunction;
class TLuaTable;

/// Reads a window's Lua description. A key that the description lacks is looked for in "gCurrentDefaultStyle" and its
/// chain of "parent" styles; when it is nowhere, the fallback is the answer.
class TWindowStyle {
 public:
  /// `description` must outlive the style. When it wraps no table, the globals stand in for it.
  explicit TWindowStyle(const TLuaTable& description) : description_(description) {}

  double GetNumber(const char* key, double fallback) const;
  /// Truncates toward zero.
  int32_t GetInt(const char* key, int32_t fallback) const;
  TString GetString(const char* key, const TString& fallback = {}) const;
  /// A number is true unless it is 0. Any other value that is no boolean is logged and reads as false.
  bool GetBool(const char* key, bool fallback = false) const;
  /// Null when the key is absent or its value is of another type.
  std::unique_ptr<TLuaTable> GetTable(const char* key) const;
  std::unique_ptr<TLuaFunction> GetFunction(const char* key) const;

 private:
  bool PushValue(const char* key) const;

  const TLuaTable& description_;
};

}  // namespace FH50
