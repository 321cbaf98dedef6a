#pragma once

#include "engine/platform/app/gamecallbacks.h"

/// Runs the game until the player quits, and returns the exit code.
int RunGame(const char* commandLine);

/// Names the game and its publisher, which also names the folder of the player's files.
void SetGameIdentity();

/// What the engine calls to start the game, feed it events, run its frames and end it.
FH50::TGameCallbacks GetGameCallbacks();
