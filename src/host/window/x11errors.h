#pragma once

#include <string>

namespace host {

/// On X, a request that the display refuses ends the process by default, as when a graphics driver cannot be loaded
/// and the display refuses the context that is asked of it. From now on such a refusal is noted instead, and the call
/// that made it fails as it would elsewhere. Call it before the display is connected. Main thread.
void NoteDisplayRefusals();

/// What the display refused first since the last call, as "X_GLXCreateContext: BadValue (...)"; empty when nothing.
std::string TakeDisplayRefusal();

}  // namespace host
