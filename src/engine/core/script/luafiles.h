#pragma once

struct lua_State;

namespace FH50 {

/// luaL_loadfile over the virtual file system: pushes the chunk and returns 0, or pushes a message and returns the Lua
/// error status. The file holds source text or a compiled chunk, either optionally after a first line that begins
/// with "#".
int LuaLoadFile(lua_State* state, const char* fileName);

/// Replaces "loadfile", "dofile" and "require" by forms that read the virtual file system and that let the top level
/// of a file yield.
void InstallFileLoaders(lua_State* state);

}  // namespace FH50
