#pragma once

#include "engine/platform/device/deviceresult.h"

// The main loop is `EnterMainLoop`, then `RunMainLoopFrame` until that answers false. Main thread only.
namespace FH50 {

/// Creates a default device if none has been asked for. Refuses, and leaves a failure as the exit code, when there is
/// no device, inside a device callback and while the loop is running.
DeviceResult EnterMainLoop();

/// Delivers messages and events until it is time for a frame, and runs it. That time comes when no message waits, or
/// with the second timer message in a row. False at the quit message, whose code is kept unless one is stored.
bool RunMainLoopFrame();

/// One frame: recovers a lost device, then moves, renders and presents.
void RenderEnvironment();

/// The last two steps of a frame. Neither does anything without a device.
void RenderFrame();
void PresentFrame();

}  // namespace FH50
