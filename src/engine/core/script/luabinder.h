#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/base/string.h"

struct lua_State;

namespace FH50 {

class TLuaTable;

/// The text of a string or a number on the stack; empty for every other value and for a missing argument.
TString LuaToStr(lua_State* state, int index);
void LuaPushStr(lua_State* state, const TString& text);

/// How a C++ type travels to and from Lua: `Read` makes an argument of a stack value, `Push` pushes a result.
/// Specialise it to bind functions over a type of your own. No argument is ever refused: a missing or unsuitable
/// one reads as 0, false or the empty text.
template <typename T>
struct LuaValue;

template <>
struct LuaValue<TString> {
  static TString Read(lua_State* state, int index) { return LuaToStr(state, index); }
  static void Push(lua_State* state, const TString& text) { LuaPushStr(state, text); }
};

template <>
struct LuaValue<bool> {
  static bool Read(lua_State* state, int index);
  static void Push(lua_State* state, bool value);
};

template <>
struct LuaValue<double> {
  static double Read(lua_State* state, int index);
  static void Push(lua_State* state, double value);
};

template <>
struct LuaValue<float> : LuaValue<double> {
  static float Read(lua_State* state, int index) { return static_cast<float>(LuaValue<double>::Read(state, index)); }
};

/// Truncates toward zero.
template <>
struct LuaValue<int> : LuaValue<double> {
  static int Read(lua_State* state, int index);
};

template <>
struct LuaValue<uint32_t> {
  static void Push(lua_State* state, uint32_t value) { LuaValue<double>::Push(state, value); }
};

/// Never null. The table belongs to the script, which keeps it until it is next entered.
template <>
struct LuaValue<TLuaTable*> {
  static TLuaTable* Read(lua_State* state, int index);
};

/// A function that reads its arguments from the stack itself, pushes its results and returns how many there are.
using LuaRawFunction = std::function<int(lua_State*)>;

void PushRawFunction(lua_State* state, LuaRawFunction function);
void BindRawFunction(lua_State* state, const char* name, LuaRawFunction function);

namespace detail {

template <typename T>
using LuaValueOf = LuaValue<std::remove_cvref_t<T>>;

template <typename Result, typename... Arguments, std::size_t... index>
int CallWithArguments([[maybe_unused]] lua_State* state, const std::function<Result(Arguments...)>& function,
                      std::index_sequence<index...>) {
  if constexpr (std::is_void_v<Result>) {
    function(LuaValueOf<Arguments>::Read(state, index + 1)...);
    return 0;
  } else {
    LuaValueOf<Result>::Push(state, function(LuaValueOf<Arguments>::Read(state, index + 1)...));
    return 1;
  }
}

template <typename Result, typename... Arguments>
LuaRawFunction ToRawFunction(std::function<Result(Arguments...)> function) {
  return [function = std::move(function)](lua_State* state) {
    return CallWithArguments(state, function, std::index_sequence_for<Arguments...>());
  };
}

inline LuaRawFunction ToRawFunction(LuaRawFunction function) { return function; }

}  // namespace detail

/// Makes a function or a lambda the Lua global `name`. Its arguments and its result are converted by LuaValue, unless
/// it has the form of a LuaRawFunction. Whatever it refers to must live as long as Lua can call it.
template <typename Function>
void BindFunction(lua_State* state, const char* name, Function function) {
  BindRawFunction(state, name, detail::ToRawFunction(std::function(std::move(function))));
}

/// The same, but leaves the Lua function on the stack.
template <typename Function>
void PushFunction(lua_State* state, Function function) {
  PushRawFunction(state, detail::ToRawFunction(std::function(std::move(function))));
}

/// BindFunction for a member function of `object`.
template <typename Object, typename Class, typename Result, typename... Arguments>
void BindMethod(lua_State* state, const char* name, Object* object, Result (Class::*method)(Arguments...)) {
  BindFunction(state, name, [=](Arguments... arguments) { return (object->*method)(arguments...); });
}

template <typename Object, typename Class, typename Result, typename... Arguments>
void BindMethod(lua_State* state, const char* name, Object* object, Result (Class::*method)(Arguments...) const) {
  BindFunction(state, name, [=](Arguments... arguments) { return (object->*method)(arguments...); });
}

}  // namespace FH50
