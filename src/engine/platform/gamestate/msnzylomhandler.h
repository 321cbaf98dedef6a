#pragma once

#include "engine/core/base/string.h"
#include "engine/platform/gamestate/gamestatehandler.h"

namespace FH50 {

/// Connects the game state with the portal harness: the game's progress ("score", "gameover"...) goes to the host, and
/// the host's commands come back as the state "windowmessage".
class TMsnZylomHandler final : public TGameStateHandler {
 public:
  bool StateChanged(const char* name, const char* value) override;
  /// Answers "systemmode" and "restartbutton".
  const char* Query(const char* name, const char* value) override;
  bool QueryRestartMode() override;
  bool QueryJumpToMenu() override;
  bool QueryMuteGame() override;
  bool QueryWaitForHost() override;

 private:
  void ReadOptions(const TString& commandLine);

  bool aolMode_ = false;
};

}  // namespace FH50
