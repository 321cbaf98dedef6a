#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

struct lua_State;

namespace FH50 {

/// How long a call from the engine into Lua may run without returning before it is stopped.
inline constexpr std::chrono::seconds kLongestScriptRun{3};

/// Keeps a script that never returns from holding the game. While a watch lives, a thread of its own looks several
/// times a second at the call into Lua that is open. Once that call has run for kLongestScriptRun by the host's clock,
/// or a signal has come to end the process, the script that runs raises an error within its next few thousand
/// instructions, and the log names its file and line. The call then returns as a failed one. One watch at a time.
class TScriptWatch {
 public:
  TScriptWatch();
  ~TScriptWatch();
  TScriptWatch(const TScriptWatch&) = delete;
  TScriptWatch& operator=(const TScriptWatch&) = delete;

 private:
  std::jthread thread_;
};

/// Makes a new Lua state one that a watch can stop. Compiled code would run on without ever looking at the watch, so
/// the state only interprets.
void WatchLuaState(lua_State* state);

/// Marks the call from the engine into Lua that is open while it lives. A call made within it counts as part of it,
/// and is stopped with it. Main thread only.
class TScriptRun {
 public:
  TScriptRun();
  ~TScriptRun();
  TScriptRun(const TScriptRun&) = delete;
  TScriptRun& operator=(const TScriptRun&) = delete;
};

/// How many calls into Lua have been stopped so far. A caller that compares the counts before and after a call learns
/// whether that call was stopped.
uint64_t CountStoppedScriptRuns();

/// A number for the outermost call into Lua that is open now, which no other call of the process has had; 0 when none
/// is open. Any thread.
uint64_t OpenScriptRun();

}  // namespace FH50
