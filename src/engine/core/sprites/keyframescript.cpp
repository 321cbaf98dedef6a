#include "engine/core/sprites/keyframescript.h"

#include <memory>
#include <set>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/math/convert.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/luatable.h"
#include "engine/core/script/scriptwatch.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"

namespace FH50 {
namespace {

/// As the value of a numeric command: not given.
constexpr double kAbsent = -100;

uint32_t lastSerial = 0;

TScript* FindWindowScript() {
  const TWindowManager* manager = TWindowManager::Instance();
  return manager ? manager->GetScript() : nullptr;
}

/// The commands of key frames that had to be stopped because they did not return. A looping animation comes to the
/// same key frame again and again, and each time it would hold the game as long.
std::set<TString>& StoppedCommands() {
  static std::set<TString> stopped;
  return stopped;
}

// The window script's own ways of running text may queue it for a suspended dialog, but the player needs the outcome
// now. `command` is what the animation's file says, which names the chunk: an error then says which key frame failed,
// and errors of two key frames are told apart when each is logged once.
void RunAtOnce(TScript& script, const TString& text, const TString& command = {}) {
  if (command.HasText() && StoppedCommands().contains(command)) return;
  lua_State* state = script.GetMainState();
  const LuaStackGuard guard(state);
  const TString chunkName = "=key frame " + command;
  if (luaL_loadbuffer(state, text.CStr(), text.ByteLength(), chunkName.CStr()) == 0) {
    const uint64_t stoppedBefore = CountStoppedScriptRuns();
    LuaCallWithAlert(state, 0, 0);
    if (command.HasText() && CountStoppedScriptRuns() != stoppedBefore) StoppedCommands().insert(command);
  } else {
    // A looping animation comes to the same key frame again and again.
    ReportRecurringFailure(chunkName.Substring(1),
                           TStringFormat::Format("Lua Error: %s\n\twhen %s", LuaToStr(state, -1), "parsing"));
  }
}

TString EscapeForLua(TString text) {
  return text.ReplaceAll("\\", "\\\\").ReplaceAll("'", "\\'").ReplaceAll("\n", "\\n").ReplaceAll("\r", "\\r");
}

TString TakeText(TLuaTable& table, const char* field) {
  const TString text = table.GetString(field);
  if (text.HasText()) table.ClearField(field);
  return text;
}

std::optional<int32_t> TakeNumber(TLuaTable& table, const char* field) {
  const double number = table.GetNumber(field, kAbsent);
  if (number == kAbsent) return std::nullopt;
  table.ClearField(field);
  return TruncateToInt(number);
}

}  // namespace

TKeyFrameScript::~TKeyFrameScript() {
  if (serial_ == 0) return;
  if (TScript* script = FindWindowScript()) {
    RunAtOnce(*script, TStringFormat::Format("gAnimData[ '0x%08x' ]=nil;", serial_));
  }
}

TKeyFrameCommands TKeyFrameScript::Run(const TString& text, const TString& timelineName, int32_t keyFrame,
                                       int32_t defaultFrameTime) {
  TScript* script = FindWindowScript();
  if (!script) return {};
  if (serial_ == 0) {
    serial_ = ++lastSerial;
    RunAtOnce(*script, TStringFormat::Format("gAnimData[ '0x%08x' ] = { defaultframetime = %d; stack={}; }", serial_,
                                             defaultFrameTime));
  }
  RunAtOnce(*script,
            TStringFormat::Format("thisAnim = gAnimData[ '0x%08x' ] ; thisAnim.current={ a='%s', kf=%d }; %s", serial_,
                                  EscapeForLua(timelineName), keyFrame, text),
            text);

  const std::unique_ptr<TLuaTable> table = script->GetGlobalTable("thisAnim");
  if (!table) return {};
  return {TakeNumber(*table, "defaulttime"), TakeText(*table, "switchtotimeline"), TakeText(*table, "jumpto"),
          TakeNumber(*table, "delay"), TakeNumber(*table, "textureframe")};
}

}  // namespace FH50
