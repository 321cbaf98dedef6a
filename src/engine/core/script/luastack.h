#pragma once

#include <lua.hpp>

#include "engine/core/base/contentlog.h"

namespace FH50 {

/// Restores the height of a Lua stack at the end of the scope.
class LuaStackGuard {
 public:
  explicit LuaStackGuard(lua_State* state) : state_(state), height_(lua_gettop(state)) {}
  ~LuaStackGuard() { lua_settop(state_, height_); }
  LuaStackGuard(const LuaStackGuard&) = delete;
  LuaStackGuard& operator=(const LuaStackGuard&) = delete;

 private:
  lua_State* state_;
  int height_;
};

/// lua_pcall with "_ALERT" as the error handler. `state` must not be a suspended coroutine.
int LuaCallWithAlert(lua_State* state, int argumentCount, int resultCount);

/// Pops a message and hands it to "_ALERT".
void LuaAlert(lua_State* state);

/// Replaces the key on top of the stack by the field of the value at `index`, as lua_gettable does, but never raises
/// an error: a value that is no table and a failing metamethod give nil.
void LuaGetFieldSafely(lua_State* state, int index);

/// Read and write a global without running metamethods, which makes them safe on every state and at every time.
void LuaPushGlobal(lua_State* state, const char* name);
void LuaPopIntoGlobal(lua_State* state, const char* name);

/// The script file and the line that the innermost function read from a file is running, for naming a mistake that
/// a call from it made; empty when no function of the stack comes from a file.
TContentPlace LuaCallerPlace(lua_State* state);

}  // namespace FH50
