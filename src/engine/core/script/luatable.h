#pragma once

#include <memory>

#include "engine/core/base/string.h"
#include "engine/core/math/color.h"
#include "engine/core/script/luaobject.h"

namespace FH50 {

/// The key of a table field: a name or a number. It refers to the name it is given, so use it as a parameter only.
class TLuaKey {
 public:
  TLuaKey(const char* name) : name_(name) {}
  TLuaKey(const TString& name) : name_(name.CStr()) {}
  TLuaKey(int index) : number_(index) {}
  TLuaKey(double number) : number_(number) {}

  void Push(lua_State* state) const;

 private:
  const char* name_ = nullptr;
  double number_ = 0;
};

/// A wrapped Lua table with typed reads. A nil field gives the default, other values convert as Lua converts them, and
/// a wrapped value that is no table reads as an empty one.
class TLuaTable : public TLuaObjectWrapper {
 public:
  /// Pops the table on top of `state`.
  explicit TLuaTable(lua_State* state) : TLuaObjectWrapper(state) {}
  TLuaTable(const TLuaTable&) = default;

  /// Pushes the field onto `state` and returns true; for a nil field pushes nothing and returns false.
  bool PushField(lua_State* state, TLuaKey key) const;
  TString GetString(TLuaKey key, const TString& fallback = {}) const;
  double GetNumber(TLuaKey key, double fallback = 0) const;
  /// Null unless the field is a table.
  std::unique_ptr<TLuaTable> GetTable(TLuaKey key) const;
  /// Reads a field of the form {r, g, b, a}; what it lacks comes from `fallback`.
  TColor GetColor(TLuaKey key, const TColor& fallback) const;
  /// The same for the table itself.
  TColor ToColor(const TColor& fallback) const;
  /// Sets the field to nil.
  void ClearField(TLuaKey key);
};

}  // namespace FH50
