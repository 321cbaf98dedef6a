#include "engine/core/script/luastack.h"

#include "engine/core/script/scriptwatch.h"

namespace FH50 {
namespace {

int IndexTable(lua_State* state) {
  lua_gettable(state, 1);
  return 1;
}

bool HasMetatable(lua_State* state, int index) {
  if (!lua_getmetatable(state, index)) return false;
  lua_pop(state, 1);
  return true;
}

}  // namespace

int LuaCallWithAlert(lua_State* state, int argumentCount, int resultCount) {
  const int handler = lua_gettop(state) - argumentCount;
  LuaPushGlobal(state, "_ALERT");
  lua_insert(state, handler);
  const int status = [&] {
    const TScriptRun run(state, handler + 1);
    return lua_pcall(state, argumentCount, resultCount, handler);
  }();
  lua_remove(state, handler);
  // What the failed call left is garbage, and it would keep the next one from the memory that a script may have.
  if (status == LUA_ERRMEM) {
    ReportScriptOutOfMemory(state);
    CollectScriptGarbage(state);
  }
  return status;
}

void LuaAlert(lua_State* state) {
  LuaPushGlobal(state, "_ALERT");
  lua_insert(state, -2);
  if (lua_pcall(state, 1, 0, 0) != 0) lua_pop(state, 1);
}

void LuaGetFieldSafely(lua_State* state, int index) {
  if (lua_istable(state, index)) {
    if (!HasMetatable(state, index)) {
      lua_rawget(state, index);
      return;
    }
    lua_pushvalue(state, index);
    lua_insert(state, -2);
    lua_pushcfunction(state, IndexTable);
    lua_insert(state, -3);
    if (LuaCallWithAlert(state, 2, 1) == 0) return;
  }
  lua_pop(state, 1);
  lua_pushnil(state);
}

void LuaPushGlobal(lua_State* state, const char* name) {
  lua_pushstring(state, name);
  lua_rawget(state, LUA_GLOBALSINDEX);
}

void LuaPopIntoGlobal(lua_State* state, const char* name) {
  lua_pushstring(state, name);
  lua_insert(state, -2);
  lua_rawset(state, LUA_GLOBALSINDEX);
}

TContentPlace LuaCallerPlace(lua_State* state) {
  lua_Debug frame{};
  for (int level = 0; lua_getstack(state, level, &frame) == 1; ++level) {
    // Chunks of files are named "@" and their file, those of the built-in libraries "=" and their name.
    if (lua_getinfo(state, "Sl", &frame) != 0 && frame.source && frame.source[0] == '@' && frame.currentline > 0) {
      return {frame.source + 1, frame.currentline};
    }
  }
  return {};
}

}  // namespace FH50
