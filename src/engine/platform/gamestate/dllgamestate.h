#pragma once

#include <memory>

#include "engine/core/base/string.h"
#include "engine/platform/gamestate/gamestatehandler.h"
#include "host/system/sharedlibrary.h"

namespace FH50 {

/// Stands in the handler chain for a plug-in module's handler, and keeps the module loaded. What a module exports is
/// told in gamestatehandler.h.
class TDllGameState final : public TGameStateHandler {
 public:
  /// Null when the file is not a module on the disk, or refuses to run.
  static std::unique_ptr<TDllGameState> Load(const TString& fileName);

  bool StateChanged(const char* name, const char* value) override { return handler_->StateChanged(name, value); }
  const char* Query(const char* name, const char* value) override { return handler_->Query(name, value); }
  bool QueryRestartMode() override { return handler_->QueryRestartMode(); }
  bool QueryJumpToMenu() override { return handler_->QueryJumpToMenu(); }
  bool QueryMuteGame() override { return handler_->QueryMuteGame(); }
  bool QueryWaitForHost() override { return handler_->QueryWaitForHost(); }

 private:
  using Handler = std::unique_ptr<TGameStateHandler, void (*)(TGameStateHandler*)>;

  TDllGameState(std::unique_ptr<host::SharedLibrary> library, Handler handler)
      : library_(std::move(library)), handler_(std::move(handler)) {}

  std::unique_ptr<host::SharedLibrary> library_;
  Handler handler_;  // After the library, so that it goes first.
};

/// Adds the modules among the top-level files of the assets and data folders to the game state, in name order.
void LoadGameStateModules();

}  // namespace FH50
