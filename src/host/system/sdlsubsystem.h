#pragma once

#include <SDL.h>

namespace host {

/// Keeps a part of SDL running for as long as it lives. For the host's own use.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flag) : flag_(flag), started_(SDL_InitSubSystem(flag) == 0) {}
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
