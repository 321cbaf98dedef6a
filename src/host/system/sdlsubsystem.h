#pragma once

#include <SDL.h>

namespace host {

/// SDL turns SIGTERM and SIGINT into a request to close once any part of it has started; a closed terminal or a lost
/// session sends SIGHUP, which would end the game at once. From the first start of a part, SIGHUP is made a SIGTERM,
/// unless SDL left the signals alone or the hang-up is ignored (as under nohup), and all three are noted (see
/// `NoteTerminationSignals`), so that a long step of the start can stop when one comes; those that the start held
/// (`HoldTerminationSignals`) come then.
void NoteSdlTerminationSignals();

/// Keeps a part of SDL running for as long as it lives. For the host's own use.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flag) : flag_(flag), started_(SDL_InitSubSystem(flag) == 0) {
    if (started_) NoteSdlTerminationSignals();
  }
  ~SdlSubsystem() {
    if (started_) SDL_QuitSubSystem(flag_);
  }
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  explicit operator bool() const { return started_; }

 private:
  Uint32 flag_;
  bool started_;
};

}  // namespace host
