#pragma once

#include <string>

#include "engine/core/script/luastack.h"
#include "engine/core/script/script.h"

namespace support {

/// The values of a list of Lua expressions as text, separated by blanks; "error: ..." when they fail. It runs on the
/// script's main state and leaves a waiting coroutine alone.
inline std::string EvalLua(const FH50::TScript& script, const std::string& expressions) {
  lua_State* state = script.GetMainState();
  const FH50::LuaStackGuard guard(state);
  const std::string code = R"(
    local function Join(...)
      local texts = {}
      for i = 1, select("#", ...) do texts[i] = tostring((select(i, ...))) end
      return table.concat(texts, " ")
    end
    return Join()" + expressions +
                           ")";
  const bool failed = luaL_dostring(state, code.c_str());
  return (failed ? "error: " : "") + std::string(lua_tostring(state, -1));
}

}  // namespace support
