#pragma once

#include <map>
#include <memory>

#include "engine/core/base/string.h"
#include "engine/platform/gamestate/gamestatehandler.h"

namespace FH50 {

/// Named texts that describe the running game ("level", "score", "pause"...), and the chain of handlers that hear of
/// every change. Scripts reach it through "GetState", "_SetState" and the three queries. Main thread only.
class TGameState {
 public:
  /// The first call after the platform exists creates the game state; before that the answer is null.
  static TGameState* Instance();
  static bool Exists();
  /// Shuts down and deletes the handlers in chain order, then the table.
  static void Destroy();

  /// Appends a handler to the chain. Works before the game state exists.
  static void AddModule(std::unique_ptr<TGameStateHandler> handler);
  /// SetValue on the instance.
  static void SetState(const TString& name, const TString& value);

  /// Stores a value and offers the change to the handlers. A name that begins with "++" adds one to the state named
  /// by the rest, whatever the value.
  void SetValue(const TString& name, const TString& value);
  void SetValue(const TString& name, int value);
  /// The stored value (empty when there is none) as the handlers have amended it.
  TString GetState(const TString& name);

  /// Whether a handler wants silence or the state "mute" is set.
  bool QueryMuteGame();
  /// Each answers true once for each request that a handler holds.
  bool QueryRestartMode();
  bool QueryJumpToMenu();

 private:
  TGameState();

  std::map<TString, TString> values_;
};

}  // namespace FH50
