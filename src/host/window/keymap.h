#pragma once

#include "host/window/message.h"

struct SDL_Keysym;

namespace host {

struct MappedKey {
  Key key = Key::kNone;
  bool extended = false;
};

/// Follows the keyboard layout where it has Latin letters and US punctuation, and the key's position where it has not.
MappedKey MapKey(const SDL_Keysym& keysym);

}  // namespace host
