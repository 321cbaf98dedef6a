#pragma once

#include <string>

namespace host {

/// On X, a request that the display refuses ends the process by default, as when a graphics driver cannot be loaded
/// and the display refuses the context that is asked of it. While one of these lives, such a refusal is noted instead,
/// and the call that made it fails as it would elsewhere; once the last of them ends, a refusal is handled as it was
/// before the first. For the connection to the display and the setting up of windows and contexts, not for play, where
/// a refusal is a fault to end on. Main thread.
class DisplayRefusalsNoted {
 public:
  DisplayRefusalsNoted();
  ~DisplayRefusalsNoted();
  DisplayRefusalsNoted(const DisplayRefusalsNoted&) = delete;
  DisplayRefusalsNoted& operator=(const DisplayRefusalsNoted&) = delete;
};

/// From now on a connection to the display that is lost, as when its server ends, still ends the process as Xlib does
/// (exit code 1), but its cause is named first, on standard error and in the log. Main thread.
void NameALostDisplay();

/// What the display refused first since the last call, as "X_GLXCreateContext: BadValue (...)"; empty when nothing.
std::string TakeDisplayRefusal();

}  // namespace host
