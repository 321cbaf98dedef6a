#include "engine/core/windows/luamessage.h"

#include <new>

#include "engine/core/script/luastack.h"

namespace FH50 {
namespace {

constexpr char kMessageMetatable[] = "qmMessageMetatable";

// What a message userdata holds. Its finaliser empties it, which leaves nothing to destroy.
using MessageSlot = std::unique_ptr<TMessage>;

MessageSlot* ToSlot(lua_State* state, int index) {
  return static_cast<MessageSlot*>(luaL_testudata(state, index, kMessageMetatable));
}

int CollectMessage(lua_State* state) {
  if (MessageSlot* slot = ToSlot(state, 1)) slot->reset();
  return 0;
}

int IndexMessage(lua_State* state) {
  const TMessage* message = LuaToMessage(state, 1);
  if (!message) return 0;
  const TString key = LuaToStr(state, 2);
  if (key == "type") {
    lua_pushinteger(state, static_cast<int32_t>(message->type));
  } else if (key == "name") {
    LuaPushStr(state, message->name);
  } else {
    lua_pushnil(state);
  }
  return 1;
}

}  // namespace

const TMessage& TLuaMessageWrapper::GetNative() const {
  if (!userdata_.IsValid()) return *this;
  lua_State* state = userdata_.GetMainState();
  const LuaStackGuard guard(state);
  userdata_.Push(state);
  const TMessage* native = LuaToMessage(state, -1);
  return native ? *native : *this;
}

void InstallMessageMetatable(lua_State* state) {
  const LuaStackGuard guard(state);
  luaL_newmetatable(state, kMessageMetatable);
  lua_pushcfunction(state, CollectMessage);
  lua_setfield(state, -2, "__gc");
  lua_pushcfunction(state, IndexMessage);
  lua_setfield(state, -2, "__index");
}

void LuaPushMessage(lua_State* state, std::unique_ptr<TMessage> message) {
  if (const auto* wrapper = ClassCast<TLuaMessageWrapper>(message.get())) {
    wrapper->GetUserdata().Push(state);
    return;
  }
  new (lua_newuserdata(state, sizeof(MessageSlot))) MessageSlot(std::move(message));
  luaL_getmetatable(state, kMessageMetatable);
  lua_setmetatable(state, -2);
}

TMessage* LuaToMessage(lua_State* state, int index) {
  const MessageSlot* slot = ToSlot(state, index);
  return slot ? slot->get() : nullptr;
}

}  // namespace FH50
