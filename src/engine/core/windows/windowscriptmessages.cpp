// TWindowScript: how messages and commands reach the coroutine that runs a dialog.

#include <algorithm>

#include "engine/core/script/luastack.h"
#include "engine/core/script/luatable.h"
#include "engine/core/windows/luamessage.h"
#include "engine/core/windows/windowscript.h"

namespace FH50 {
namespace {

// Called with a closure, returns a command that runs it, and a record of what became of it. An error in the closure is
// the caller's affair and must not end the dialog whose coroutine happens to run it.
constexpr char kGuardClosure[] = R"(
  local closure, record = ..., {}
  return function()
    record.started = 1
    local succeeded, result = xpcall(closure, _ALERT)
    if succeeded then record.result = result end
    return record.result
  end, record)";

// Pops a value and appends it to the array in a global.
void AppendToQueue(lua_State* state, const char* queue) {
  LuaPushGlobal(state, queue);
  if (lua_istable(state, -1)) {
    lua_pushvalue(state, -2);
    lua_rawseti(state, -2, static_cast<int>(lua_objlen(state, -2)) + 1);
  }
  lua_pop(state, 2);
}

}  // namespace

int TWindowScript::HandleGetMessage(lua_State* state) {
  // On the main state the yield is an error, and a coroutine that is waiting must go on doing so.
  if (state != GetMainState()) {
    if (lua_gettop(state) == 1) {
      SetInterval(static_cast<uint32_t>(std::max(LuaValue<int>::Read(state, 1), 0)), TTimerMode::kFromNow);
    } else {
      Reset();
    }
    waitingThread_ = state;
  }
  LuaPushGlobal(state, "gYieldResult");
  return lua_yield(state, 1);
}

bool TWindowScript::IsWaitingForMessage() const { return waitingThread_ && IsSuspended(); }

void TWindowScript::QueueMessage(std::unique_ptr<TMessage> message, const TLuaFunction* command) {
  if (IsWaitingForMessage()) {
    lua_State* coroutine = GetLuaState();
    LuaPushMessage(coroutine, message ? std::move(message) : std::make_unique<TMessage>(MessageType::kCommandOnly));
    if (command) command->Push(coroutine);
    Resume(command ? 2 : 1);
    return;
  }

  lua_State* state = GetMainState();
  if (message) {
    LuaPushMessage(state, std::move(message));
    AppendToQueue(state, "gMessageQueue");
  }
  if (command) {
    command->Push(state);
    AppendToQueue(state, "gCommandQueue");
  }
}

bool TWindowScript::InjectFunction() {
  lua_State* state = GetMainState();
  luaL_loadstring(state, kGuardClosure);
  lua_insert(state, -2);
  lua_call(state, 1, 2);
  const TLuaTable record(state);

  if (waitingThread_ == GetLuaState()) {
    lua_pushnil(waitingThread_);
    lua_xmove(state, waitingThread_, 1);
    if (Resume(2) != LUA_YIELD && record.GetNumber("started") == 0) return false;
  } else {
    AppendToQueue(state, "gCommandQueue");
  }
  if (!record.PushField(state, "result")) lua_pushnil(state);
  return true;
}

int TWindowScript::Resume(int valueCount) {
  lua_State* state = GetMainState();
  while (true) {
    waitingThread_ = nullptr;
    const int status = TScript::Resume(valueCount);
    if (status != LUA_YIELD) {
      waitingThread_ = nullptr;
      return status;
    }

    const LuaStackGuard guard(state);
    LuaPushGlobal(state, "gDeferredCommand");
    if (!lua_isfunction(state, -1)) return status;
    lua_pushnil(state);
    LuaPopIntoGlobal(state, "gDeferredCommand");
    // The coroutine waits for this result now, and nothing else may resume it.
    waitingThread_ = nullptr;
    LuaCallWithAlert(state, 0, 1);
    lua_xmove(state, GetLuaState(), 1);
    valueCount = 1;
  }
}

}  // namespace FH50
