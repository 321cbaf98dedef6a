#pragma once

#include <lua.hpp>

#include "engine/core/script/luaobject.h"
#include "engine/core/script/script.h"

namespace FH50 {

/// A coroutine of another script's state, kept from the garbage collector for as long as this object lives.
class TLuaThread : public TScript {
 public:
  explicit TLuaThread(lua_State* parent) : TScript(lua_newthread(parent)), anchor_(parent) {}

  bool IsThread() const override { return true; }

 private:
  TLuaObjectWrapper anchor_;
};

}  // namespace FH50
