#include "engine/core/script/luabinder.h"

#include <new>

#include "engine/core/math/convert.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/luatable.h"
#include "engine/core/script/script.h"

namespace FH50 {
namespace {

constexpr char kBindingMetatable[] = "qmBindingMetatable";

int CallBinding(lua_State* state) {
  const auto& function = *static_cast<LuaRawFunction*>(lua_touserdata(state, lua_upvalueindex(1)));
  return function ? function(state) : 0;
}

// Empties rather than destroys: while a state closes, another finaliser may still call the function.
int ReleaseBinding(lua_State* state) {
  *static_cast<LuaRawFunction*>(lua_touserdata(state, 1)) = nullptr;
  return 0;
}

}  // namespace

TString LuaToStr(lua_State* state, int index) { return lua_tostring(state, index); }

void LuaPushStr(lua_State* state, const TString& text) { lua_pushstring(state, text.CStr()); }

bool LuaValue<bool>::Read(lua_State* state, int index) { return lua_toboolean(state, index); }

void LuaValue<bool>::Push(lua_State* state, bool value) { lua_pushboolean(state, value); }

double LuaValue<double>::Read(lua_State* state, int index) { return lua_tonumber(state, index); }

void LuaValue<double>::Push(lua_State* state, double value) { lua_pushnumber(state, value); }

int LuaValue<int>::Read(lua_State* state, int index) { return TruncateToInt(lua_tonumber(state, index)); }

TLuaTable* LuaValue<TLuaTable*>::Read(lua_State* state, int index) {
  if (lua_isnone(state, index)) lua_settop(state, index);
  lua_pushvalue(state, index);
  auto table = std::make_unique<TLuaTable>(state);
  TLuaTable* lent = table.get();
  TScript::FindRoot(state)->DeferDelete(std::move(table));
  return lent;
}

void PushRawFunction(lua_State* state, LuaRawFunction function) {
  new (lua_newuserdata(state, sizeof(LuaRawFunction))) LuaRawFunction(std::move(function));
  if (luaL_newmetatable(state, kBindingMetatable)) {
    lua_pushcfunction(state, ReleaseBinding);
    lua_setfield(state, -2, "__gc");
  }
  lua_setmetatable(state, -2);
  lua_pushcclosure(state, CallBinding, 1);
}

void BindRawFunction(lua_State* state, const char* name, LuaRawFunction function) {
  PushRawFunction(state, std::move(function));
  LuaPopIntoGlobal(state, name);
}

}  // namespace FH50
