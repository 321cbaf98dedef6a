#pragma once

#include <optional>

#include "engine/platform/device/deviceresult.h"
#include "engine/platform/device/devicesettings.h"

// Creating, changing and resetting the device. Main thread only.
namespace FH50 {

struct TChangeOptions {
  /// Make a new device even where a reset would do.
  bool forceRecreate = false;
  /// Keep a window inside the work area of the adapter's monitor, shrinking it if need be.
  bool clipToAdapter = false;
};

/// Changes to the device nearest to `settings`, creating the window first if there is none. A failure is shown.
DeviceResult CreateDeviceFromSettings(TDeviceSettings settings);

/// The same for a device of default settings. A size of 0 by 0 stands for the window's, or the desktop's.
DeviceResult CreateDevice(bool windowed, int width, int height);

/// Applies complete settings by resetting or replacing the device, then sizes and shows the window. A device that is
/// lost meanwhile counts as a success: the main loop brings it back.
DeviceResult ChangeDevice(TDeviceSettings settings, TChangeOptions options);

/// Resets the device with the current settings, between the lost and the reset callbacks.
DeviceResult ResetEnvironment();

/// Switches between window and full screen, and back again should that fail.
DeviceResult ToggleFullScreen();

/// The first adapter that drives a monitor.
std::optional<int> GetAdapterOrdinalFromMonitor(int monitorIndex);

}  // namespace FH50
