#include "engine/core/script/luafiles.h"

#include <algorithm>
#include <string_view>

#include "engine/core/files/file.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"

namespace embedded {
extern const std::string_view kLuaFilesLua;
}

namespace FH50 {
namespace {

int FailFile(lua_State* state, const char* operation, const char* fileName, const char* reason) {
  lua_pushfstring(state, "cannot %s %s: %s", operation, fileName, reason);
  return LUA_ERRFILE;
}

// Source text keeps the line break, so that its line numbers stay right; a compiled chunk must begin with its
// signature.
std::string_view SkipCommandLine(std::string_view bytes) {
  if (!bytes.starts_with('#')) return bytes;
  bytes.remove_prefix(std::min(bytes.find('\n'), bytes.size()));
  if (bytes.size() > 1 && bytes[1] == LUA_SIGNATURE[0]) bytes.remove_prefix(1);
  return bytes;
}

int LoadFileForLua(lua_State* state) {
  if (LuaLoadFile(state, lua_tostring(state, 1)) == 0) return 1;
  lua_pushnil(state);
  lua_insert(state, -2);
  return 2;
}

}  // namespace

int LuaLoadFile(lua_State* state, const char* fileName) {
  if (!fileName) {
    lua_pushliteral(state, "can't open NULL filename");
    return LUA_ERRFILE;
  }
  TFile file;
  if (!file.Open(fileName)) return FailFile(state, "open", fileName, "No such file or directory");
  const auto content = file.ReadAll();
  if (!content) return FailFile(state, "read", fileName, "Input/output error");

  const std::string_view chunk = SkipCommandLine({reinterpret_cast<const char*>(content->data()), content->size()});
  return luaL_loadbuffer(state, chunk.data(), chunk.size(), (TString("@") + fileName).CStr());
}

void InstallFileLoaders(lua_State* state) {
  const LuaStackGuard guard(state);
  BindFunction(state, "loadfile", LoadFileForLua);
  luaL_loadbuffer(state, embedded::kLuaFilesLua.data(), embedded::kLuaFilesLua.size(), "=luafiles.lua");
  PushFunction(state, TFile::Exists);
  LuaCallWithAlert(state, 1, 0);
}

}  // namespace FH50
