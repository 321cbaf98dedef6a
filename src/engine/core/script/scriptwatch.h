#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "engine/core/base/string.h"

struct lua_State;

namespace FH50 {

/// How long a call from the engine into Lua may run without returning before it is stopped.
inline constexpr std::chrono::seconds kLongestScriptRun{3};
/// How long a call that has been asked to stop may go on before the watch stops waiting for it: then it is named as one
/// that holds the game, or, once the process has been asked to end, the process ends without it.
inline constexpr std::chrono::seconds kLongestWaitForAStop{1};
/// How much memory one Lua state may hold.
inline constexpr size_t kLargestScriptMemory = size_t{256} << 20;
/// How much of the main thread's stack one call into Lua may take, with the engine's calls that it makes.
inline constexpr size_t kDeepestScriptCall = size_t{2} << 20;

/// Keeps a script that never returns from holding the game. While a watch lives, a thread of its own looks several
/// times a second at the call into Lua that is open. Once that call has run for kLongestScriptRun by the host's clock,
/// or a signal has come to end the process, the script that runs raises an error within its next few thousand
/// instructions, and the log names its file and line. The call then returns as a failed one. A call that is in one
/// long built-in function (a search that backtracks, say) runs no instructions of its own: kLongestWaitForAStop later
/// the watch names it, and once a signal has come to end the process, it ends the process with 0 itself, keeping what
/// has been saved. One watch at a time.
class TScriptWatch {
 public:
  TScriptWatch();
  ~TScriptWatch();
  TScriptWatch(const TScriptWatch&) = delete;
  TScriptWatch& operator=(const TScriptWatch&) = delete;

 private:
  std::jthread thread_;
};

/// A new Lua state whose memory is bounded by kLargestScriptMemory: an allocation past it fails as one that the machine
/// refuses does, and the log names the file and line of the script that asked for it. Close it with
/// CloseScriptState.
lua_State* NewScriptState();
void CloseScriptState(lua_State* state);
/// A full collection of the garbage of `state`, watched as a call is: the finalisers that it runs are scripts too.
void CollectScriptGarbage(lua_State* state);
/// Notes that `state` runs the script file, so that the log can name the state's finalisers, and a run whose own file
/// is not known, by the files of the state (the first few).
void NoteScriptFile(lua_State* state, const TString& file);
/// After a call on `state` that failed for want of memory: names it, as the bound does unless it has already. Some
/// requests fail before they ask for memory, as for a string longer than any can be.
void ReportScriptOutOfMemory(lua_State* state);

/// Makes a new Lua state one that a watch can stop. Compiled code would run on without ever looking at the watch, so
/// the state only interprets. A call that goes deeper than kDeepestScriptCall, as a function that calls itself through
/// a built-in one does, raises "stack overflow" with its file and line before the stack runs out.
void WatchLuaState(lua_State* state);

/// Marks the call from the engine into Lua that is open while it lives: every entry into Lua, a collection of garbage
/// or the closing of a state too, since either may run finalisers. A call made within it counts as part of it, and is
/// stopped with it. `function` is the stack index of the function that is about to be called on `state`, or 0 for a
/// coroutine that is resumed where it waits: what the log names when the call holds the game. An entry that runs no
/// function of its own is named by `entry`. Main thread only.
///
/// While a finaliser runs, Lua looks at no watch, so such a run cannot be stopped: it is named as one that holds the
/// game, and a signal ends the process without it.
class TScriptRun {
 public:
  TScriptRun(lua_State* state, int function);
  TScriptRun(lua_State* state, const char* entry);
  ~TScriptRun();
  TScriptRun(const TScriptRun&) = delete;
  TScriptRun& operator=(const TScriptRun&) = delete;

 private:
  void Open(const char* name);

  lua_State* outerState_;
};

/// How many calls into Lua have been stopped so far. A caller that compares the counts before and after a call learns
/// whether that call was stopped.
uint64_t CountStoppedScriptRuns();

/// A number for the outermost call into Lua that is open now, which no other call of the process has had; 0 when none
/// is open. Any thread.
uint64_t OpenScriptRun();

}  // namespace FH50
