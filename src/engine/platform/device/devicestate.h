#pragma once

#include "engine/platform/device/devicesettings.h"
#include "host/graphics/caps.h"
#include "host/window/geometry.h"

namespace host {
class Device;
class Graphics;
class Window;
}  // namespace host

// The device framework owns the game's window and its graphics device, and runs the main loop. This header is what
// the rest of the engine sees of it.
namespace FH50 {

// Any thread may call these.

/// Null before the device is created and after it is released.
host::Device* GetD3D9Device();
/// All zero while there is no device.
host::Caps GetD3D9DeviceCaps();
/// The back buffer's size; 0 by 0 while there is no device.
host::Size GetBackBufferSize();
/// Those of the current device; all zero before the first and after the last.
TDeviceSettings GetDeviceSettings();
host::PresentParameters GetPresentParameters();
/// True also while there are no settings.
bool IsWindowed();

// The rest is for the main thread.

/// Starts the frame timer. With `showMessageBoxes`, the failures that end the program are shown to the player.
void InitDeviceFramework(bool showMessageBoxes);
/// Asks the window to close and releases the device. An `exitCode` of 0 keeps the one that is stored.
void ShutdownDeviceFramework(int exitCode);
/// Forgets everything, the exit code included, as at the start of the program.
void DestroyDeviceFramework();
int GetExitCode();

/// Null when the machine has no usable graphics adapter.
host::Graphics* GetD3D9Object();
/// The adapter with this ordinal, or null.
host::Adapter* GetAdapter(int ordinal);
/// The game's window; null until the first screen mode is set.
host::Window* GetHWND();
/// 0 by 0 without a window.
host::Size GetWindowClientSize();
/// Makes the game window cover its monitor with a client area of that size; nothing without a window.
void SetFullScreenClientSize(host::Size size);

void SetHotkeyHandling(bool escapeQuits, bool pauseKeyPauses);

/// Each true must be undone by a false; a false too many is ignored.
void PauseTime(bool pause);
void PauseRendering(bool pause);
void Pause(bool pauseTime, bool pauseRendering);
bool IsTimePaused();
bool IsRenderingPaused();

/// While the flag is set no frame is rendered or presented.
void SetDialogBoxModeFlag(bool on);
bool IsDialogBoxMode();

/// Whether the desktop's own shortcut keys are wanted in each mode. Where they are not, the game's window takes the
/// keyboard for itself while it is active. Applied from the framework's initialisation on, at every change of device
/// and whenever the game becomes active; an inactive game always lets the keys through.
void SetShortcutKeySettings(bool allowedInFullScreen, bool allowedInWindow);
/// As last applied.
bool AreShortcutKeysAllowed();

}  // namespace FH50
