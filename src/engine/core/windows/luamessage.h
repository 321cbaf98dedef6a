#pragma once

#include <memory>

#include "engine/core/script/luabinder.h"
#include "engine/core/script/luaobject.h"
#include "engine/core/windows/message.h"

namespace FH50 {

/// A wrapped message userdata.
class TLuaMessage : public TLuaObjectWrapper {
 public:
  using TLuaObjectWrapper::TLuaObjectWrapper;
};

/// A message posted by a script. It keeps the script's userdata, so that the same value comes back to Lua.
class TLuaMessageWrapper : public TMessage {
 public:
  FH50_CLASS(TLuaMessageWrapper, TMessage);

  /// Pops the userdata on top of `state`, which holds `message`.
  TLuaMessageWrapper(lua_State* state, const TMessage& message) : TMessage(message), userdata_(state) {}

  const TLuaMessage& GetUserdata() const { return userdata_; }
  /// The message inside the userdata.
  const TMessage& GetNative() const;

 private:
  TLuaMessage userdata_;
};

/// Creates the metatable through which Lua reads a message's "type" and "name".
void InstallMessageMetatable(lua_State* state);

/// Pushes a new userdata that owns the message or, for a TLuaMessageWrapper, the userdata that it was made from.
void LuaPushMessage(lua_State* state, std::unique_ptr<TMessage> message);

/// Null for every value that is no message.
TMessage* LuaToMessage(lua_State* state, int index);

template <>
struct LuaValue<std::unique_ptr<TMessage>> {
  static void Push(lua_State* state, std::unique_ptr<TMessage> message) { LuaPushMessage(state, std::move(message)); }
};

}  // namespace FH50
