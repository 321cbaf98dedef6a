#include "engine/platform/gamestate/msnzylomhandler.h"

#include <string_view>

#include "engine/platform/gamestate/gamestate.h"
#include "engine/platform/gamestate/portalharness.h"

namespace FH50 {
namespace {

int ReadNumber(const TString& name) { return TGameState::Instance()->GetState(name).ToInt(); }

struct TReaction {
  std::string_view state;
  void (*react)(const TString& value);
};

constexpr TReaction kReactions[] = {
    {"loadbroadcast", [](const TString&) { BroadcastLoad(100); }},
    {"sessionready", [](const TString&) { SendSessionReady(); }},
    {"level", [](const TString& value) { SetHarnessLevel(value.ToInt(), ReadNumber("sublevel")); }},
    {"sublevel", [](const TString& value) { SetHarnessLevel(ReadNumber("level"), value.ToInt()); }},
    {"pause", [](const TString& value) { SetHarnessGamePaused(value.ToInt() != 0); }},
    {"mute", [](const TString& value) { SetHarnessStateMute(value.ToInt() != 0); }},
    {"breaknow", [](const TString&) { SendGameBreak(); }},
    {"score", [](const TString& value) { BroadcastScore(value.ToInt()); }},
    {"gamemode", SendGameReady},
    {"gameover",
     [](const TString&) {
       SubmitScore(ReadNumber("score"));
       SendGameEnd();
     }},
    {"restartbutton", [](const TString&) { SendRestart(); }},
};

}  // namespace

bool TMsnZylomHandler::StateChanged(const char* name, const char* value) {
  const std::string_view state = name;
  if (state == "windowmessage") {
    HandleHarnessCommand(TString(value).ToInt());
    return true;
  }
  if (state == "cmdline") ReadOptions(value);
  for (const TReaction& reaction : kReactions) {
    if (reaction.state == state) reaction.react(value);
  }
  return false;
}

const char* TMsnZylomHandler::Query(const char* name, const char* value) {
  const std::string_view state = name;
  if (state == "restartbutton") return IsRestartIntervalElapsed() ? "1" : "0";
  if (state != "systemmode") return value;
  if (aolMode_) return "aol";
  if (IsMsnHarness()) return "msn";
  return IsZylomHarness() ? "zylom" : value;
}

bool TMsnZylomHandler::QueryRestartMode() { return TakeRestartRequest(); }

bool TMsnZylomHandler::QueryJumpToMenu() { return TakeJumpToMenuRequest(); }

bool TMsnZylomHandler::QueryMuteGame() { return IsHarnessMuted(); }

bool TMsnZylomHandler::QueryWaitForHost() { return IsWaitingForHost(); }

void TMsnZylomHandler::ReadOptions(const TString& commandLine) {
  if (IsZylomHarness()) {
    const int separator = commandLine.Find("-com_interval", TStringFlags::IndexAfterMatch);
    SetRestartInterval(separator == TString::kNotFound ? -1 : commandLine.Substring(separator + 1).ToInt());
  } else if (commandLine.Contains("-aol")) {
    aolMode_ = true;
  }
}

}  // namespace FH50
