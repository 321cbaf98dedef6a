#include "engine/core/script/scriptwatch.h"

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/script/luastack.h"
#include "host/system/clock.h"
#include "host/system/process.h"
#include "host/system/signals.h"

namespace FH50 {
namespace {

/// How often the watch looks, in real time.
constexpr std::chrono::milliseconds kLookEvery{100};
/// How many instructions a script runs between two looks at the watch, while it is not being stopped.
constexpr int kInstructionsBetweenLooks = 1000;
/// Between two looks of a call that has used a quarter of its stack: a function that calls itself through a built-in
/// one may take several KiB of stack with each few instructions.
constexpr int kInstructionsBetweenLooksWhenDeep = 10;

// Written by the main thread, read by the watch.
std::atomic<uint64_t> openRun = 0;
std::atomic<int64_t> openRunStart = 0;  ///< By the host's clock, in nanoseconds.
// Written by the watch, read by the main thread.
std::atomic<uint64_t> runToStop = 0;
std::atomic<bool> stopAtOnce = false;

std::atomic<uint64_t> stoppedRuns = 0;

/// What the outermost open call runs, as the log names it.
struct RunName {
  std::mutex mutex;
  uint64_t run = 0;
  std::array<char, 256> text = {};
};
RunName& OpenRunName() {
  static RunName& name = *new RunName;  // The watch may read it while the process ends.
  return name;
}

// The main thread's own.
int runDepth = 0;
uint64_t lastRun = 0;
uint64_t reportedRun = 0;
lua_State* runningState = nullptr;  ///< Of the innermost open call.
bool memoryNamed = false;           ///< Whether the outermost open call has been named as out of memory.
/// Where the main thread's stack was as the outermost call opened; 0 on other threads.
thread_local uintptr_t stackAtRun = 0;

/// What a state has taken of its bound, and the files that it has run, by which its finalisers are named.
struct ScriptMemory {
  size_t used = 0;
  std::vector<std::string> files;
  int filesNotKept = 0;
};

/// Enough to tell whose a state is.
constexpr size_t kFilesNamed = 3;

void* Allocate(void* account, void* block, size_t oldSize, size_t newSize);

ScriptMemory* MemoryOf(lua_State* state) {
  void* memory = nullptr;
  return lua_getallocf(state, &memory) == Allocate ? static_cast<ScriptMemory*>(memory) : nullptr;
}

/// "a.lua", "a.lua and b.lua", "a.lua, b.lua, c.lua and 2 more"; empty when the state has run no file.
TString FilesOf(lua_State* state) {
  const ScriptMemory* memory = state ? MemoryOf(state) : nullptr;
  if (!memory || memory->files.empty()) return {};
  std::string named;
  for (size_t index = 0; index < memory->files.size(); ++index) {
    const bool last = index + 1 == memory->files.size() && memory->filesNotKept == 0;
    if (index > 0) named += last ? " and " : ", ";
    named += memory->files[index];
  }
  if (memory->filesNotKept > 0) named += " and " + std::to_string(memory->filesNotKept) + " more";
  return TString(named);
}

/// A run that cannot be named by its own file and line is named by the files of its state, where it has run any.
TString UnplacedRun(lua_State* state) {
  const TString files = FilesOf(state);
  return files.IsEmpty() ? TString("A script") : "A script of " + files;
}

uintptr_t StackPosition() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); }

size_t StackInUse() { return stackAtRun > StackPosition() ? stackAtRun - StackPosition() : 0; }

TString PlaceOfRunningCode(lua_State* state) {
  lua_Debug place{};
  if (lua_getstack(state, 0, &place) == 0 || lua_getinfo(state, "Sl", &place) == 0) return "A script";
  return place.currentline > 0 ? TStringFormat::Format("%s:%d", TString(place.short_src), place.currentline)
                               : TString(place.short_src);
}

/// The function at `function`, or where the coroutine `state` waits, as "file:line".
TString NameOfCall(lua_State* state, int function) {
  if (function == 0) {
    const TContentPlace place = LuaCallerPlace(state);
    return place.file.IsEmpty() ? UnplacedRun(state) : TStringFormat::Format("%s:%d", place.file, place.line);
  }
  if (!lua_isfunction(state, function)) return UnplacedRun(state);
  lua_Debug about{};
  lua_pushvalue(state, function);
  lua_getinfo(state, ">S", &about);
  return about.linedefined > 0 ? TStringFormat::Format("%s:%d", TString(about.short_src), about.linedefined)
                               : TString(about.short_src);
}

void Report(const TString& place) {
  if (stopAtOnce.load()) {
    LogFormat("ERROR: %s was running when the game was asked to end, and is stopped.", place);
  } else {
    LogFormat("ERROR: %s has run for %d seconds without returning, and is stopped.", place,
              static_cast<int>(kLongestScriptRun.count()));
  }
}

[[noreturn]] void RaiseWithPlace(lua_State* state, const TString& place, const char* what) {
  lua_pushfstring(state, "%s: %s", place.CStr(), what);
  lua_error(state);
  std::abort();  // lua_error does not return.
}

/// Called within every few instructions of Lua. Once a run is to be stopped it is stopped at its next look, however
/// little of its time it spent in Lua, and it then looks at every instruction, so that a script which catches the error
/// is soon caught outside its protected call.
void LookAtTheWatch(lua_State* state, lua_Debug* /*unused*/) {
  const uint64_t run = openRun.load(std::memory_order_relaxed);
  const size_t stack = run != 0 ? StackInUse() : 0;
  if (stack > kDeepestScriptCall) {
    RaiseWithPlace(state, PlaceOfRunningCode(state), "stack overflow, as functions call each other too deeply");
  }
  if (run == 0 || runToStop.load() != run) {
    const int interval = stack > kDeepestScriptCall / 4 ? kInstructionsBetweenLooksWhenDeep : kInstructionsBetweenLooks;
    if (lua_gethookcount(state) != interval) lua_sethook(state, LookAtTheWatch, LUA_MASKCOUNT, interval);
    return;
  }
  const TString place = PlaceOfRunningCode(state);
  if (reportedRun != run) {
    reportedRun = run;
    stoppedRuns.fetch_add(1);
    Report(place);
  }
  lua_sethook(state, LookAtTheWatch, LUA_MASKCOUNT, 1);
  RaiseWithPlace(state, place, "stopped, because it did not return");
}

/// What the watch thread knows of the call that it has asked to stop.
struct StopRequest {
  uint64_t run = 0;
  std::chrono::nanoseconds askedAt{};
  uint64_t namedRun = 0;
};

TString NameOfOpenRun(uint64_t run) {
  RunName& name = OpenRunName();
  const std::lock_guard lock(name.mutex);
  return name.run == run ? TString(name.text.data()) : TString("A script");
}

/// The main thread is in one call that runs no instructions of Lua, and the process has been asked to end: that call
/// would keep it from ever ending.
[[noreturn]] void EndWithoutTheRun(uint64_t run) {
  LogFormat(
      "ERROR: %s was running when the game was asked to end, in a built-in function or the engine, and does "
      "not return: the game ends without it.",
      NameOfOpenRun(run));
  LogMessage("The game ends with exit code 0.");
  host::EndProcessAtOnce(0);
}

void Look(StopRequest& request) {
  const uint64_t run = openRun.load();
  if (run == 0) return;
  const std::chrono::nanoseconds now = host::Use<host::Clock>().Now();
  const bool ending = host::TerminationSignalCame();
  if (runToStop.load() != run || (ending && !stopAtOnce.load())) {
    if (!ending && now - std::chrono::nanoseconds(openRunStart.load()) < kLongestScriptRun) return;
    request = {run, now, request.namedRun};
    stopAtOnce.store(ending);
    runToStop.store(run);
    return;
  }
  if (request.run != run || now - request.askedAt < kLongestWaitForAStop) return;
  if (stopAtOnce.load()) EndWithoutTheRun(run);
  if (request.namedRun == run) return;
  request.namedRun = run;
  LogFormat(
      "ERROR: %s has held the game for %d seconds, in a built-in function or the engine, where it cannot be "
      "stopped.",
      NameOfOpenRun(run), static_cast<int>((kLongestScriptRun + kLongestWaitForAStop).count()));
}

void Watch(const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  StopRequest request;
  while (!wake.wait_for(lock, stop, kLookEvery, [&] { return stop.stop_requested(); })) Look(request);
}

void ReportMissingMemory(bool overTheBound) {
  const TContentPlace place = runDepth > 0 ? LuaCallerPlace(runningState) : TContentPlace{};
  const TString what = overTheBound ? TStringFormat::Format("the script runs out of memory: a script may have %d MiB",
                                                            static_cast<int>(kLargestScriptMemory >> 20))
                                    : TString("the script runs out of memory: the machine has no more to give");
  memoryNamed = runDepth > 0;
  if (place.file.IsEmpty()) return LogFormat("ERROR: %s", what);
  ReportContentMistake(ContentMistake::kError, place, what);
}

void* Allocate(void* account, void* block, size_t oldSize, size_t newSize) {
  ScriptMemory& memory = *static_cast<ScriptMemory*>(account);
  if (newSize == 0) {
    std::free(block);
    memory.used -= oldSize;
    return nullptr;
  }
  if (newSize > oldSize && memory.used - oldSize + newSize > kLargestScriptMemory) {
    ReportMissingMemory(true);
    return nullptr;
  }
  void* moved = std::realloc(block, newSize);
  if (!moved) {
    ReportMissingMemory(false);
    return nullptr;
  }
  memory.used = memory.used - oldSize + newSize;
  return moved;
}

}  // namespace

TScriptWatch::TScriptWatch() : thread_(Watch) {}

TScriptWatch::~TScriptWatch() = default;

lua_State* NewScriptState() {
  auto* memory = new ScriptMemory;
  lua_State* state = lua_newstate(Allocate, memory);
  if (!state) delete memory;
  return state;
}

void CloseScriptState(lua_State* state) {
  void* memory = nullptr;
  lua_getallocf(state, &memory);
  {
    const TString files = FilesOf(state);
    const TString name = files.IsEmpty() ? TString("A finaliser (__gc) that runs as a script closes")
                                         : "A finaliser (__gc) that runs as the script of " + files + " closes";
    const TScriptRun run(state, name.CStr());
    lua_close(state);
  }
  delete static_cast<ScriptMemory*>(memory);
}

void NoteScriptFile(lua_State* state, const TString& file) {
  ScriptMemory* memory = MemoryOf(state);
  if (!memory || std::ranges::find(memory->files, file.Str()) != memory->files.end()) return;
  if (memory->files.size() < kFilesNamed) {
    memory->files.push_back(file.Str());
  } else {
    ++memory->filesNotKept;
  }
}

void ReportScriptOutOfMemory(lua_State* state) {
  if (std::exchange(memoryNamed, true)) return;
  const TContentPlace place = LuaCallerPlace(state);
  const TString name =
      place.file.IsEmpty() ? NameOfOpenRun(OpenRunName().run) : TStringFormat::Format("%s:%d", place.file, place.line);
  LogFormat("ERROR: %s: the script runs out of memory", name);
}

void CollectScriptGarbage(lua_State* state) {
  const TString files = FilesOf(state);
  const TString name = files.IsEmpty() ? TString("A finaliser (__gc) that runs as a script's garbage is collected")
                                       : "A finaliser (__gc) that runs as the garbage of " + files + " is collected";
  const TScriptRun run(state, name.CStr());
  lua_gc(state, LUA_GCCOLLECT, 0);
}

void WatchLuaState(lua_State* state) {
  luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  lua_sethook(state, LookAtTheWatch, LUA_MASKCOUNT, kInstructionsBetweenLooks);
}

TScriptRun::TScriptRun(lua_State* state, int function) : outerState_(std::exchange(runningState, state)) {
  if (runDepth++ == 0) Open(NameOfCall(state, function).CStr());
}

TScriptRun::TScriptRun(lua_State* state, const char* entry) : outerState_(std::exchange(runningState, state)) {
  if (runDepth++ == 0) Open(entry);
}

void TScriptRun::Open(const char* name) {
  stackAtRun = StackPosition();
  memoryNamed = false;
  const uint64_t run = ++lastRun;
  {
    RunName& shown = OpenRunName();
    const std::lock_guard lock(shown.mutex);
    shown.run = run;
    std::strncpy(shown.text.data(), name, shown.text.size() - 1);
  }
  openRunStart.store(static_cast<int64_t>(host::Use<host::Clock>().Now().count()));
  openRun.store(run);
}

TScriptRun::~TScriptRun() {
  runningState = outerState_;
  if (--runDepth == 0) openRun.store(0);
}

uint64_t CountStoppedScriptRuns() { return stoppedRuns.load(); }

uint64_t OpenScriptRun() { return openRun.load(); }

}  // namespace FH50
