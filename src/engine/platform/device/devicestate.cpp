#include "engine/platform/device/devicestate.h"

#include <algorithm>

#include "engine/platform/app/platform.h"
#include "engine/platform/device/devicewindow.h"
#include "engine/platform/device/frameworkstate.h"

namespace FH50 {
namespace {

/// Returns whether a pause is in force afterwards.
bool CountPause(int& count, bool pause) {
  count = std::max(count + (pause ? 1 : -1), 0);
  return count > 0;
}

}  // namespace

host::Device* GetD3D9Device() { return GetCurrentDevice().Get(); }

host::Caps GetD3D9DeviceCaps() { return GetCurrentDevice().GetCaps(); }

host::Size GetBackBufferSize() { return GetCurrentDevice().GetBackBufferSize(); }

TDeviceSettings GetDeviceSettings() { return GetCurrentDevice().GetSettings().value_or(TDeviceSettings()); }

host::PresentParameters GetPresentParameters() { return GetDeviceSettings().present; }

bool IsWindowed() {
  const std::optional<TDeviceSettings> settings = GetCurrentDevice().GetSettings();
  return !settings || settings->present.windowed;
}

void InitDeviceFramework(bool showMessageBoxes) {
  TDeviceState& state = GetDeviceState();
  state.errorMessageBoxes = showMessageBoxes;
  state.timer.Reset();
  state.initDone = true;
  ApplyShortcutKeySettings();
}

void ShutdownDeviceFramework(int exitCode) {
  PublishShutdown();
  if (GetHWND()) DeviceWindowProc({.type = host::MessageType::kClose});
  if (exitCode != 0) GetDeviceState().exitCode = exitCode;
  if (GetD3D9Device()) CleanupDevice(true);
  AllowShortcutKeys(true);
  GetDeviceState().deviceLost = false;  // There is nothing left to recover.
}

void DestroyDeviceFramework() {
  CleanupDevice(true);
  GetDeviceState() = {};
}

int GetExitCode() { return GetDeviceState().exitCode; }

host::Graphics* GetD3D9Object() {
  host::Graphics& graphics = host::Use<host::Graphics>();
  return graphics.Adapters().empty() ? nullptr : &graphics;
}

host::Adapter* GetAdapter(int ordinal) {
  const std::vector<host::Adapter*> adapters = host::Use<host::Graphics>().Adapters();
  return ordinal >= 0 && ordinal < std::ssize(adapters) ? adapters[ordinal] : nullptr;
}

host::Window* GetHWND() { return GetDeviceState().window.get(); }

host::Size GetWindowClientSize() { return GetHWND() ? GetHWND()->ClientSize() : host::Size(); }

void SetFullScreenClientSize(host::Size size) {
  if (host::Window* window = GetHWND()) window->SetFullScreen(size);
}

void SetDeviceCallbacks(TDeviceCallbacks callbacks) { GetDeviceState().callbacks = std::move(callbacks); }

bool HasDeviceCallbacks() {
  const TDeviceCallbacks& callbacks = GetDeviceState().callbacks;
  return callbacks.isDeviceAcceptable || callbacks.deviceCreated || callbacks.deviceReset || callbacks.deviceLost ||
         callbacks.deviceDestroyed || callbacks.frameRender;
}

void SetHotkeyHandling(bool escapeQuits, bool pauseKeyPauses) {
  GetDeviceState().escapeQuits = escapeQuits;
  GetDeviceState().pauseKeyPauses = pauseKeyPauses;
}

void PauseTime(bool pause) {
  TDeviceState& state = GetDeviceState();
  if (CountPause(state.timePauseCount, pause)) {
    state.timer.Stop();
  } else {
    state.timer.Start();
  }
}

void PauseRendering(bool pause) { CountPause(GetDeviceState().renderingPauseCount, pause); }

void Pause(bool pauseTime, bool pauseRendering) {
  PauseTime(pauseTime);
  PauseRendering(pauseRendering);
}

bool IsTimePaused() { return GetDeviceState().timePauseCount > 0; }

bool IsRenderingPaused() { return GetDeviceState().renderingPauseCount > 0; }

void SetDialogBoxModeFlag(bool on) { GetDeviceState().dialogBoxMode = on; }

bool IsDialogBoxMode() { return GetDeviceState().dialogBoxMode; }

void SetShortcutKeySettings(bool allowedInFullScreen, bool allowedInWindow) {
  TDeviceState& state = GetDeviceState();
  state.shortcutKeysInFullScreen = allowedInFullScreen;
  state.shortcutKeysInWindow = allowedInWindow;
  if (state.initDone) ApplyShortcutKeySettings();
}

bool AreShortcutKeysAllowed() { return GetDeviceState().shortcutKeysAllowed; }

void AllowShortcutKeys(bool allow) {
  GetDeviceState().shortcutKeysAllowed = allow;
  if (host::Window* window = GetHWND()) window->GrabKeyboard(!allow);
}

void ApplyShortcutKeySettings() {
  const TDeviceState& state = GetDeviceState();
  AllowShortcutKeys(IsWindowed() ? state.shortcutKeysInWindow : state.shortcutKeysInFullScreen);
}

}  // namespace FH50
