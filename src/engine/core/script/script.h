#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/base/time/animtask.h"

struct lua_State;

namespace FH50 {

class TLuaObjectWrapper;
class TLuaTable;
class TLuaThread;
class TScriptCode;

/// Where `require` looks for a module unless a script is given another path.
inline constexpr char kDefaultPackagePath[] = "?.lua;scripts/?.lua;../?.lua;../../?.lua";

/// A Lua environment: the base, package, table, string and jit libraries, a few support functions ("_ALERT",
/// "DebugOut", "toparams", "DumpTable", "GetClosure") and file loading through the virtual file system.
///
/// A call that returns a function starts that function as the script's coroutine. The script is a task, and while it
/// is in a task list it resumes the coroutine whenever it is due. Main thread only.
class TScript : public TAnimTask {
 public:
  /// Creates a Lua state of its own, or works on a borrowed one that is already set up and outlives the script.
  explicit TScript(lua_State* borrowedState = nullptr);
  ~TScript() override;

  /// The script that created `state` or the state that it is a coroutine of; null for a foreign state.
  static TScript* FindRoot(lua_State* state);

  /// The stack on which arguments are pushed and results are found: the innermost coroutine's, else the script's own.
  /// Call functions through RunFunction only, because an error on a suspended coroutine's stack would end it.
  lua_State* GetLuaState() const;
  /// The script's own state, which is never suspended.
  lua_State* GetMainState() const { return state_; }
  /// True until the script is destroyed; for those who may outlive it.
  std::shared_ptr<const bool> GetAliveFlag() const { return alive_; }

  /// Runs source text or a compiled chunk, all of `code` when `length` is -1. Failures are logged and leave nothing on
  /// the stack; otherwise `resultCount` results stay there.
  void DoLuaString(const TString& code, int length = -1, int resultCount = 0);
  /// Runs a script file, compiling it on first use. False for a missing file (silently) and for an error (logged).
  bool RunFile(const TString& fileName);
  /// Runs a compiled chunk. False for an error, which is logged under `name`.
  bool RunCode(const TScriptCode& code, const TString& name);
  /// Runs built-in source text that only defines things. Failures are ignored.
  void RunLibrary(std::string_view source, const char* chunkName);
  /// Calls the function that lies below `argumentCount` arguments, as lua_pcall does, and returns the Lua status.
  /// Errors go to "_ALERT". While the coroutine is suspended, a call for at most one result is offered to it first.
  int RunFunction(int argumentCount, int resultCount);

  /// Sets where `require` looks for modules.
  void SetPackagePath(const TString& path);
  /// Whether the coroutine has yielded and waits to be resumed.
  bool IsSuspended() const;

  /// Keeps a wrapper until the root script is next entered.
  void DeferDelete(std::unique_ptr<TLuaObjectWrapper> wrapper);
  void FlushDeferredDeletes();

  /// Pop the top of the stack, converted as Lua converts.
  double PopNumber();
  TString PopString();
  void SetGlobalString(const TString& name, const TString& text);
  /// Null unless the global is a table.
  std::unique_ptr<TLuaTable> GetGlobalTable(const TString& name) const;

  /// Resumes the coroutine; once that has ended the task stays in its list, unscheduled.
  bool Animate() override;
  /// Resumes the coroutine with the top `valueCount` values of its stack and returns the Lua status.
  virtual int Resume(int valueCount);
  virtual bool IsThread() const { return false; }

 protected:
  /// Offers the suspended coroutine the closure on top of the main stack, which is popped. True means that it was
  /// taken, and then its result (nil if there is none yet) is pushed instead; otherwise the caller runs it at once.
  virtual bool InjectFunction();

 private:
  void OpenLibraries();
  TScript& GetRoot();
  int CallOnMainState(int argumentCount, int resultCount);
  int BindArguments(int argumentCount);
  bool OfferToCoroutine(int resultCount);
  void StartCoroutine();
  void ReportFailedText(const TString& code, const char* phase);

  std::unique_ptr<lua_State, void (*)(lua_State*)> ownedState_;
  lua_State* state_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<TLuaThread> child_;
  std::vector<std::unique_ptr<TLuaObjectWrapper>> pendingDeletes_;
  TString packagePath_;
};

/// Switches the JIT compiler off for a state and all its coroutines.
void DisableLuaJit(lua_State* state);

}  // namespace FH50
