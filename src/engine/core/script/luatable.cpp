#include "engine/core/script/luatable.h"

#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"

namespace FH50 {

void TLuaKey::Push(lua_State* state) const {
  if (name_) {
    lua_pushstring(state, name_);
  } else {
    lua_pushnumber(state, number_);
  }
}

bool TLuaTable::PushField(lua_State* state, TLuaKey key) const {
  // A metamethod may have to run, which it cannot do on a suspended coroutine.
  lua_State* main = GetMainState();
  Push(main);
  key.Push(main);
  LuaGetFieldSafely(main, -2);
  lua_remove(main, -2);
  if (lua_isnil(main, -1)) {
    lua_pop(main, 1);
    return false;
  }
  if (state != main) lua_xmove(main, state, 1);
  return true;
}

TString TLuaTable::GetString(TLuaKey key, const TString& fallback) const {
  lua_State* state = GetMainState();
  const LuaStackGuard guard(state);
  return PushField(state, key) ? LuaToStr(state, -1) : fallback;
}

double TLuaTable::GetNumber(TLuaKey key, double fallback) const {
  lua_State* state = GetMainState();
  const LuaStackGuard guard(state);
  return PushField(state, key) ? lua_tonumber(state, -1) : fallback;
}

std::unique_ptr<TLuaTable> TLuaTable::GetTable(TLuaKey key) const {
  lua_State* state = GetMainState();
  const LuaStackGuard guard(state);
  return PushField(state, key) && lua_istable(state, -1) ? std::make_unique<TLuaTable>(state) : nullptr;
}

TColor TLuaTable::GetColor(TLuaKey key, const TColor& fallback) const {
  const auto components = GetTable(key);
  return components ? components->ToColor(fallback) : fallback;
}

TColor TLuaTable::ToColor(const TColor& fallback) const {
  const auto component = [this](int index, float missing) { return static_cast<float>(GetNumber(index, missing)); };
  return {component(1, fallback.r), component(2, fallback.g), component(3, fallback.b), component(4, fallback.a)};
}

void TLuaTable::ClearField(TLuaKey key) {
  lua_State* state = GetMainState();
  const LuaStackGuard guard(state);
  Push(state);
  if (!lua_istable(state, -1)) return;
  key.Push(state);
  lua_pushnil(state);
  lua_rawset(state, -3);
}

}  // namespace FH50
