#include "engine/core/script/script.h"

#include <algorithm>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luafiles.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/luatable.h"
#include "engine/core/script/luathread.h"
#include "engine/core/script/scriptcode.h"
#include "engine/core/script/scriptwatch.h"

namespace embedded {
extern const std::string_view kSupportLua;
}

namespace FH50 {
namespace {

// The engine finds the root script in the registry, because a script is free to overwrite the global.
constexpr char kRootScriptKey[] = "_SCRIPT";

/// The "script:line" that a Lua error message begins with, or the whole message when it has none.
TString ErrorPlaceOf(const TString& message) {
  const std::string_view text = message.View();
  const size_t lineStart = text.find(':') + 1;
  const size_t lineEnd = lineStart == 0 ? std::string_view::npos : text.find(':', lineStart);
  const bool hasLine =
      lineEnd != std::string_view::npos && lineEnd > lineStart &&
      std::all_of(text.begin() + lineStart, text.begin() + lineEnd, [](char c) { return c >= '0' && c <= '9'; });
  return hasLine ? TString(text.substr(0, lineEnd)) : message;
}

/// What "_ALERT" does. A script that fails in its update would fail on every frame: each place is logged once, and
/// then counted. A message without its place, such as that of a stack overflow, is given the innermost line of a
/// script that runs.
int AlertLuaError(lua_State* state) {
  TString message = LuaToStr(state, 1);
  if (ErrorPlaceOf(message) == message) {
    if (const TContentPlace place = LuaCallerPlace(state); !place.file.IsEmpty()) {
      message = TStringFormat::Format("%s:%d: %s", place.file, place.line, message);
    }
  }
  ReportRecurringFailure(ErrorPlaceOf(message), TStringFormat::Format("Lua error: %s", message));
  return 0;
}

/// How the log names the outcome of a call that failed.
const char* DescribeFailure(int status) {
  switch (status) {
    case LUA_ERRRUN: return "it raised an error";
    case LUA_ERRMEM: return "it ran out of memory";
    case LUA_ERRERR: return "it raised an error while its error was being handled";
    default: return "it did not run";
  }
}

void OpenLibrary(lua_State* state, const char* name, lua_CFunction open) {
  lua_pushcfunction(state, open);
  lua_pushstring(state, name);
  lua_call(state, 1, 0);
}

int ToParams(lua_State* state) {
  const int count = lua_istable(state, 1) ? static_cast<int>(lua_objlen(state, 1)) : 0;
  luaL_checkstack(state, count, "too many values for toparams");
  for (int i = 1; i <= count; ++i) lua_rawgeti(state, 1, i);
  return count;
}

void MoveValues(lua_State* from, lua_State* to, int count) {
  if (count > 0 && from != to) lua_xmove(from, to, count);
}

}  // namespace

TScript::TScript(lua_State* borrowedState)
    : ownedState_(borrowedState ? nullptr : NewScriptState(), CloseScriptState),
      state_(borrowedState ? borrowedState : ownedState_.get()) {
  Reset();
  if (ownedState_) OpenLibraries();
}

TScript::~TScript() { *alive_ = false; }

void TScript::OpenLibraries() {
  lua_pushlightuserdata(state_, this);
  lua_pushvalue(state_, -1);
  lua_setfield(state_, LUA_REGISTRYINDEX, kRootScriptKey);
  LuaPopIntoGlobal(state_, kRootScriptKey);

  OpenLibrary(state_, "", luaopen_base);
  OpenLibrary(state_, LUA_LOADLIBNAME, luaopen_package);
  OpenLibrary(state_, LUA_TABLIBNAME, luaopen_table);
  OpenLibrary(state_, LUA_STRLIBNAME, luaopen_string);
  if (GetSettingBool("nojit")) {
    DisableLuaJit(state_);
  } else {
    OpenLibrary(state_, LUA_JITLIBNAME, luaopen_jit);
    // Compiled code would not stop for the watch, so a script may not switch the compiler on.
    RunLibrary("jit.on = function() end", "jit");
  }
  // After the jit library, which switches the compiler on as it opens.
  WatchLuaState(state_);

  BindFunction(state_, "_ALERT", AlertLuaError);
  BindFunction(state_, "DebugOut", [](const TString&) {});
  BindFunction(state_, "toparams", ToParams);
  RunLibrary(embedded::kSupportLua, "support.lua");
  InstallFileLoaders(state_);
  SetPackagePath(kDefaultPackagePath);
}

TScript* TScript::FindRoot(lua_State* state) {
  const LuaStackGuard guard(state);
  lua_getfield(state, LUA_REGISTRYINDEX, kRootScriptKey);
  return static_cast<TScript*>(lua_touserdata(state, -1));
}

TScript& TScript::GetRoot() {
  TScript* root = ownedState_ ? this : FindRoot(state_);
  return root ? *root : *this;
}

lua_State* TScript::GetLuaState() const { return child_ ? child_->GetLuaState() : state_; }

bool TScript::IsSuspended() const { return lua_status(GetLuaState()) == LUA_YIELD; }

void TScript::SetPackagePath(const TString& path) {
  if (path == packagePath_) return;
  packagePath_ = path;
  const LuaStackGuard guard(state_);
  LuaPushGlobal(state_, LUA_LOADLIBNAME);
  if (!lua_istable(state_, -1)) return;
  lua_pushliteral(state_, "path");
  LuaPushStr(state_, path);
  lua_rawset(state_, -3);
}

void TScript::DoLuaString(const TString& code, int length, int resultCount) {
  const int size = length < 0 ? code.ByteLength() : std::min(length, code.ByteLength());
  const int height = lua_gettop(state_);
  if (luaL_loadbuffer(state_, code.CStr(), static_cast<size_t>(size), code.CStr()) != 0) {
    ReportFailedText(code, "parsing");
  } else if (CallOnMainState(0, std::max(resultCount, 1)) != 0) {
    ReportFailedText(code, "running");
  } else if (resultCount > 0) {
    MoveValues(state_, GetLuaState(), resultCount);
    return;
  }
  lua_settop(state_, height);
}

void TScript::ReportFailedText(const TString& code, const char* phase) {
  // "_ALERT" has reported a run-time error already, and left nil in its place.
  if (!lua_isstring(state_, -1)) return;
  const TString message = TStringFormat::Format("Lua Error: %s\n\twhen %s", LuaToStr(state_, -1), phase);
  LogFormat("DoLuaString %s %s", message, code);
  LuaPushGlobal(state_, "LuaErrorMessage");
  if (lua_isnil(state_, -1)) return;
  LuaPushStr(state_, message);
  LuaCallWithAlert(state_, 1, 0);
}

bool TScript::RunFile(const TString& fileName) {
  if (fileName.IsEmpty() || !TFile::Exists(fileName)) return false;
  TString errorText;
  if (const auto code = TScriptCode::Compile(fileName, &errorText)) return RunCode(*code, fileName);
  const LuaStackGuard guard(state_);
  LuaPushStr(state_, errorText);
  LuaAlert(state_);
  return false;
}

bool TScript::RunCode(const TScriptCode& code, const TString& name) {
  const LuaStackGuard guard(state_);
  NoteScriptFile(state_, name);
  const std::string_view bytes = code.GetBytes().View();
  if (luaL_loadbuffer(state_, bytes.data(), bytes.size(), name.CStr()) != 0) {
    LuaAlert(state_);
    return false;
  }
  const int status = CallOnMainState(0, 1);
  if (status != 0) LogFormat("Failed to run script %s: %s (%d)", name, DescribeFailure(status), status);
  return status == 0;
}

void TScript::RunLibrary(std::string_view source, const char* chunkName) {
  const LuaStackGuard guard(state_);
  const TString shownName = TString("=") + chunkName;
  if (luaL_loadbuffer(state_, source.data(), source.size(), shownName.CStr()) != 0) return;
  const TScriptRun run(state_, -1);
  lua_pcall(state_, 0, 0, 0);
}

int TScript::RunFunction(int argumentCount, int resultCount) {
  MoveValues(GetLuaState(), state_, argumentCount + 1);
  const int height = lua_gettop(state_) - argumentCount - 1;
  const int status = CallOnMainState(argumentCount, resultCount);
  MoveValues(state_, GetLuaState(), lua_gettop(state_) - height);
  return status;
}

// Every call is made on the main state: one error on a suspended coroutine's state would clear its yield status.
int TScript::CallOnMainState(int argumentCount, int resultCount) {
  FlushDeferredDeletes();
  if (IsSuspended() && resultCount <= 1) {
    if (const int status = BindArguments(argumentCount); status != 0) return status;
    if (OfferToCoroutine(resultCount)) return 0;
    argumentCount = 0;
  }

  const int status = LuaCallWithAlert(state_, argumentCount, resultCount);
  if (status != 0 && resultCount > 1) {
    LogFormat("TScript::RunFunction failure. Too many return results? (%d, FAILURE CODE %d)", resultCount, status);
  }
  if (status == 0 && resultCount == 1 && lua_isfunction(state_, -1) && !child_ && !IsThread()) StartCoroutine();
  return status;
}

// Replaces a function and its arguments by one closure.
int TScript::BindArguments(int argumentCount) {
  LuaPushGlobal(state_, "GetClosure");
  lua_insert(state_, -argumentCount - 2);
  return LuaCallWithAlert(state_, argumentCount + 1, 1);
}

// Replaces the closure by its result when it is taken, and leaves it on the stack when it is not.
bool TScript::OfferToCoroutine(int resultCount) {
  lua_pushvalue(state_, -1);
  if (!InjectFunction()) return false;
  lua_remove(state_, -2);
  if (resultCount == 0) lua_pop(state_, 1);
  return true;
}

bool TScript::InjectFunction() {
  lua_pop(state_, 1);
  return false;
}

// The coroutine takes the function on top of the stack, where nil is left as the result of the call.
void TScript::StartCoroutine() {
  if (!IsScheduled()) SetInterval(0, TTimerMode::kFromNow);
  child_ = std::make_unique<TLuaThread>(state_);
  lua_xmove(state_, child_->GetLuaState(), 1);
  Resume(0);
  lua_pushnil(state_);
}

int TScript::Resume(int valueCount) {
  FlushDeferredDeletes();
  if (child_) {
    const int status = child_->Resume(valueCount);
    if (status != LUA_YIELD) child_.reset();
    return status;
  }
  if (!IsThread()) {
    lua_pop(state_, valueCount);
    return 0;
  }
  const int status = [&] {
    const TScriptRun run(state_, lua_status(state_) == LUA_YIELD ? 0 : lua_gettop(state_) - valueCount);
    return lua_resume(state_, valueCount);
  }();
  if (status == LUA_ERRMEM) {
    ReportScriptOutOfMemory(state_);
    CollectScriptGarbage(state_);
  }
  if (status != 0 && status != LUA_YIELD) lua_pop(state_, 1);
  return status;
}

bool TScript::Animate() {
  if (Resume(0) != LUA_YIELD) Reset();
  return true;
}

void TScript::DeferDelete(std::unique_ptr<TLuaObjectWrapper> wrapper) {
  GetRoot().pendingDeletes_.push_back(std::move(wrapper));
}

void TScript::FlushDeferredDeletes() { GetRoot().pendingDeletes_.clear(); }

double TScript::PopNumber() {
  lua_State* state = GetLuaState();
  const double number = lua_tonumber(state, -1);
  lua_pop(state, 1);
  return number;
}

TString TScript::PopString() {
  lua_State* state = GetLuaState();
  TString text = LuaToStr(state, -1);
  lua_pop(state, 1);
  return text;
}

void TScript::SetGlobalString(const TString& name, const TString& text) {
  LuaPushStr(state_, text);
  LuaPopIntoGlobal(state_, name.CStr());
}

std::unique_ptr<TLuaTable> TScript::GetGlobalTable(const TString& name) const {
  const LuaStackGuard guard(state_);
  LuaPushGlobal(state_, name.CStr());
  return lua_istable(state_, -1) ? std::make_unique<TLuaTable>(state_) : nullptr;
}

void DisableLuaJit(lua_State* state) { luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF); }

}  // namespace FH50
