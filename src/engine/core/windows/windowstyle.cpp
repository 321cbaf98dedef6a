#include "engine/core/windows/windowstyle.h"

#include "engine/core/base/log.h"
#include "engine/core/math/convert.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/luatable.h"

namespace FH50 {
namespace {

// Ends the search in a chain of styles that a script has bent into a loop.
constexpr int kMaxStyleDepth = 1000;

// Pushes the field of the table on top of the stack, unless it is nil.
bool PushFieldOfTop(lua_State* state, const char* key) {
  lua_pushstring(state, key);
  LuaGetFieldSafely(state, -2);
  if (!lua_isnil(state, -1)) return true;
  lua_pop(state, 1);
  return false;
}

bool ReadBool(lua_State* state) {
  const int type = lua_type(state, -1);
  if (type == LUA_TBOOLEAN) return lua_toboolean(state, -1);
  if (type == LUA_TNUMBER) return lua_tonumber(state, -1) != 0;
  if (type == LUA_TSTRING) {
    LogFormat("PopBool used on lua string %s", LuaToStr(state, -1));
  } else {
    LogFormat("PopBool used on a type that isn't a number, a boolean, or nil. (type: %d)", type);
  }
  return false;
}

}  // namespace

// Leaves the value on top of the stack. The caller restores the stack's height.
bool TWindowStyle::PushValue(const char* key) const {
  lua_State* state = description_.GetMainState();
  description_.Push(state);
  if (!lua_istable(state, -1)) lua_pushvalue(state, LUA_GLOBALSINDEX);
  if (PushFieldOfTop(state, key)) return true;

  LuaPushGlobal(state, "gCurrentDefaultStyle");
  for (int depth = 0; depth < kMaxStyleDepth; ++depth) {
    if (PushFieldOfTop(state, key)) return true;
    if (!PushFieldOfTop(state, "parent")) break;
    lua_remove(state, -2);
  }
  return false;
}

double TWindowStyle::GetNumber(const char* key, double fallback) const {
  lua_State* state = description_.GetMainState();
  const LuaStackGuard guard(state);
  return PushValue(key) ? lua_tonumber(state, -1) : fallback;
}

int32_t TWindowStyle::GetInt(const char* key, int32_t fallback) const {
  return TruncateToInt(GetNumber(key, fallback));
}

TString TWindowStyle::GetString(const char* key, const TString& fallback) const {
  lua_State* state = description_.GetMainState();
  const LuaStackGuard guard(state);
  return PushValue(key) ? LuaToStr(state, -1) : fallback;
}

bool TWindowStyle::GetBool(const char* key, bool fallback) const {
  lua_State* state = description_.GetMainState();
  const LuaStackGuard guard(state);
  return PushValue(key) ? ReadBool(state) : fallback;
}

std::unique_ptr<TLuaTable> TWindowStyle::GetTable(const char* key) const {
  lua_State* state = description_.GetMainState();
  const LuaStackGuard guard(state);
  return PushValue(key) && lua_istable(state, -1) ? std::make_unique<TLuaTable>(state) : nullptr;
}

std::unique_ptr<TLuaFunction> TWindowStyle::GetFunction(const char* key) const {
  lua_State* state = description_.GetMainState();
  const LuaStackGuard guard(state);
  return PushValue(key) && lua_isfunction(state, -1) ? std::make_unique<TLuaFunction>(state) : nullptr;
}

}  // namespace FH50
