#include "engine/core/script/luaobject.h"

#include <lua.hpp>

#include "engine/core/script/script.h"

namespace FH50 {

TLuaObjectWrapper::TLuaObjectWrapper(lua_State* state) : state_(state) {
  if (const TScript* root = TScript::FindRoot(state)) {
    state_ = root->GetMainState();
    scriptAlive_ = root->GetAliveFlag();
  }
  reference_ = luaL_ref(state, LUA_REGISTRYINDEX);
}

TLuaObjectWrapper::TLuaObjectWrapper(const TLuaObjectWrapper& other)
    : state_(other.state_), scriptAlive_(other.scriptAlive_) {
  other.Push(state_);
  reference_ = luaL_ref(state_, LUA_REGISTRYINDEX);
}

TLuaObjectWrapper::~TLuaObjectWrapper() {
  if (IsValid()) luaL_unref(state_, LUA_REGISTRYINDEX, reference_);
}

void TLuaObjectWrapper::Push(lua_State* state) const { lua_rawgeti(state, LUA_REGISTRYINDEX, reference_); }

}  // namespace FH50
