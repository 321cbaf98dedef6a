#include "engine/core/script/scriptwatch.h"

#include <lua.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/core/base/log.h"
#include "host/system/clock.h"
#include "host/system/signals.h"

namespace FH50 {
namespace {

/// How often the watch looks, in real time.
constexpr std::chrono::milliseconds kLookEvery{100};
/// How many instructions a script runs between two looks at the watch, while it is not being stopped.
constexpr int kInstructionsBetweenLooks = 1000;
/// A call that has spent its time in the engine, and hardly any in Lua, is not one that never returns: it is stopped
/// for its time only once it has run at least this many looks' worth of instructions.
constexpr uint32_t kFewestLooksBeforeStopping = 100;

// Written by the main thread, read by the watch.
std::atomic<uint64_t> openRun = 0;
std::atomic<int64_t> openRunStart = 0;  ///< By the host's clock, in nanoseconds.
// Written by the watch, read by the main thread.
std::atomic<uint64_t> runToStop = 0;
std::atomic<bool> stopAtOnce = false;

std::atomic<uint64_t> stoppedRuns = 0;

// The main thread's own.
int runDepth = 0;
uint64_t lastRun = 0;
uint64_t lookedAtRun = 0;
uint32_t looksInRun = 0;
uint64_t reportedRun = 0;

TString PlaceOfRunningCode(lua_State* state) {
  lua_Debug place{};
  if (lua_getstack(state, 0, &place) == 0 || lua_getinfo(state, "Sl", &place) == 0) return "A script";
  return place.currentline > 0 ? TStringFormat::Format("%s:%d", TString(place.short_src), place.currentline)
                               : TString(place.short_src);
}

void Report(const TString& place) {
  if (stopAtOnce.load()) {
    LogFormat("ERROR: %s was running when the game was asked to end, and is stopped.", place);
  } else {
    LogFormat("ERROR: %s has run for %d seconds without returning, and is stopped.", place,
              static_cast<int>(kLongestScriptRun.count()));
  }
}

/// Called within every few instructions of Lua. Once a run is to be stopped it looks at every instruction, so that a
/// script which catches the error is soon caught outside its protected call.
void LookAtTheWatch(lua_State* state, lua_Debug* /*unused*/) {
  const uint64_t run = openRun.load(std::memory_order_relaxed);
  if (run != lookedAtRun) {
    lookedAtRun = run;
    looksInRun = 0;
  }
  ++looksInRun;
  const bool stopping =
      run != 0 && runToStop.load() == run && (stopAtOnce.load() || looksInRun >= kFewestLooksBeforeStopping);
  if (!stopping) {
    if (looksInRun == 1) lua_sethook(state, LookAtTheWatch, LUA_MASKCOUNT, kInstructionsBetweenLooks);
    return;
  }
  const TString place = PlaceOfRunningCode(state);
  if (reportedRun != run) {
    reportedRun = run;
    stoppedRuns.fetch_add(1);
    Report(place);
  }
  lua_sethook(state, LookAtTheWatch, LUA_MASKCOUNT, 1);
  lua_pushfstring(state, "%s: stopped, because it did not return", place.CStr());
  lua_error(state);
}

void Look() {
  const uint64_t run = openRun.load();
  if (run == 0 || runToStop.load() == run) return;
  const bool ending = host::TerminationSignalCame();
  const std::chrono::nanoseconds ran = host::Use<host::Clock>().Now() - std::chrono::nanoseconds(openRunStart.load());
  if (!ending && ran < kLongestScriptRun) return;
  stopAtOnce.store(ending);
  runToStop.store(run);
}

void Watch(const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  while (!wake.wait_for(lock, stop, kLookEvery, [&] { return stop.stop_requested(); })) Look();
}

}  // namespace

TScriptWatch::TScriptWatch() : thread_(Watch) {}

TScriptWatch::~TScriptWatch() = default;

void WatchLuaState(lua_State* state) {
  luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  lua_sethook(state, LookAtTheWatch, LUA_MASKCOUNT, kInstructionsBetweenLooks);
}

TScriptRun::TScriptRun() {
  if (runDepth++ > 0) return;
  openRunStart.store(static_cast<int64_t>(host::Use<host::Clock>().Now().count()));
  openRun.store(++lastRun);
}

TScriptRun::~TScriptRun() {
  if (--runDepth == 0) openRun.store(0);
}

uint64_t CountStoppedScriptRuns() { return stoppedRuns.load(); }

uint64_t OpenScriptRun() { return openRun.load(); }

}  // namespace FH50
