#pragma once

/// Creates gGameInputManager, which hands every gesture to the window tree and turns the buttons of a game pad into
/// keys.
void CreateInputManager();
