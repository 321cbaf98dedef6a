#include "engine/platform/gamestate/gamestate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/script/luabinder.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

std::unique_ptr<TGameState> instance;
std::vector<std::unique_ptr<TGameStateHandler>> handlers;

/// Stops at the first handler that answers true, because a request is used up by being asked for.
bool AskHandlers(bool (TGameStateHandler::*query)()) {
  return std::any_of(handlers.begin(), handlers.end(), [query](const auto& handler) { return (*handler.*query)(); });
}

}  // namespace

TGameState::TGameState() {
  const TWindowManager* windowManager = TWindowManager::Instance();
  if (!windowManager || !windowManager->GetScript()) return;

  // The script outlives the game state, so its functions look the instance up at each call.
  lua_State* state = windowManager->GetScript()->GetMainState();
  BindFunction(state, "GetState", [](const TString& name) { return instance ? instance->GetState(name) : TString(); });
  BindFunction(state, "_SetState", [](const TString& name, const TString& value) {
    if (instance) instance->SetValue(name, value);
  });
  BindFunction(state, "QueryMuteGame", [] { return instance && instance->QueryMuteGame(); });
  BindFunction(state, "QueryRestartMode", [] { return instance && instance->QueryRestartMode(); });
  BindFunction(state, "QueryJumpToMenu", [] { return instance && instance->QueryJumpToMenu(); });
}

TGameState* TGameState::Instance() {
  if (!instance && TPlatform::Instance()) instance.reset(new TGameState);
  return instance.get();
}

bool TGameState::Exists() { return instance != nullptr; }

void TGameState::Destroy() {
  while (!handlers.empty()) {
    const std::unique_ptr<TGameStateHandler> handler = std::move(handlers.front());
    handlers.erase(handlers.begin());
    handler->Shutdown();
  }
  instance.reset();
}

void TGameState::AddModule(std::unique_ptr<TGameStateHandler> handler) { handlers.push_back(std::move(handler)); }

void TGameState::SetState(const TString& name, const TString& value) {
  if (TGameState* state = Instance()) state->SetValue(name, value);
}

void TGameState::SetValue(const TString& name, const TString& value) {
  const bool counts = name.StartsWith("++");
  const TString key = counts ? name.Substring(2) : name;
  const TString text = counts ? TString(std::to_string(int64_t{GetState(key).ToInt()} + 1)) : value;
  values_[key] = text;
  for (const auto& handler : handlers) {
    if (handler->StateChanged(key.CStr(), text.CStr())) break;
  }
}

void TGameState::SetValue(const TString& name, int value) { SetValue(name, std::to_string(value)); }

TString TGameState::GetState(const TString& name) {
  TString value = values_[name];
  for (const auto& handler : handlers) value = TString(handler->Query(name.CStr(), value.CStr()));
  return value;
}

bool TGameState::QueryMuteGame() {
  return AskHandlers(&TGameStateHandler::QueryMuteGame) || GetState("mute").ToInt() != 0;
}

bool TGameState::QueryRestartMode() { return AskHandlers(&TGameStateHandler::QueryRestartMode); }

bool TGameState::QueryJumpToMenu() { return AskHandlers(&TGameStateHandler::QueryJumpToMenu); }

}  // namespace FH50
