#pragma once

#include <string>

#include "engine/platform/device/deviceresult.h"
#include "host/window/message.h"
#include "host/window/window.h"

// The device framework's window. Main thread only.
namespace FH50 {

/// What the program is called where the settings give it no name.
inline constexpr char kDefaultApplicationName[] = "Fernhollow Application";

/// Opens the window, which stays hidden until it has a device. Does nothing when it exists.
DeviceResult CreateDeviceWindow(const std::string& title, const host::Image& icon);
void DestroyDeviceWindow();

/// Offers a message to the message callback, then lets the framework follow the window's size, monitor and focus.
void DeviceWindowProc(const host::Message& message);

void SetCursorSettings(bool showInFullScreen, bool clipInFullScreen);
/// Applies the cursor settings to the current screen mode.
void SetupCursor();

}  // namespace FH50
