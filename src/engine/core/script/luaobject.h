#pragma once

#include <memory>

struct lua_State;

namespace FH50 {

/// Holds a Lua value in the registry for as long as the wrapper lives. A wrapper that outlives its script may still be
/// destroyed, but not used.
class TLuaObjectWrapper {
 public:
  /// Pops the value on top of `state`, which may be a coroutine that ends before the wrapper does.
  explicit TLuaObjectWrapper(lua_State* state);
  virtual ~TLuaObjectWrapper();
  TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;

  /// Pushes the value onto `state`: the main state or any of its coroutines.
  void Push(lua_State* state) const;
  /// The main state of the script that the value lives in.
  lua_State* GetMainState() const { return state_; }
  /// False once that script is gone.
  bool IsValid() const { return !scriptAlive_ || *scriptAlive_; }

 protected:
  /// A second reference to the same value.
  TLuaObjectWrapper(const TLuaObjectWrapper& other);

 private:
  lua_State* state_;
  std::shared_ptr<const bool> scriptAlive_;
  int reference_;
};

/// A wrapped Lua function.
class TLuaFunction : public TLuaObjectWrapper {
 public:
  using TLuaObjectWrapper::TLuaObjectWrapper;
};

}  // namespace FH50
