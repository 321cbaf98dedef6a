#include "engine/platform/device/devicewindow.h"

#include <utility>

#include "engine/core/base/log.h"
#include "engine/platform/device/devicechange.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/frameworkstate.h"
#include "engine/platform/device/mainloop.h"
#include "engine/platform/device/settingscompletion.h"
#include "host/graphics/adapter.h"
#include "host/window/windowsystem.h"

namespace FH50 {
namespace {

bool HasWindowedDevice() { return GetDeviceState().deviceCreated && IsWindowed(); }

void CheckForWindowSizeChange() {
  if (!HasWindowedDevice()) return;
  TDeviceSettings settings = GetDeviceSettings();
  if (GetWindowClientSize() == host::Size{settings.present.width, settings.present.height}) return;
  settings.present.width = settings.present.height = 0;
  ChangeDevice(settings, {});
}

void CheckForWindowChangingMonitors() {
  TDeviceState& state = GetDeviceState();
  if (!state.autoChangeAdapter || !HasWindowedDevice()) return;
  const int monitor = host::Use<host::WindowSystem>().CurrentMonitorIndex();
  if (monitor == state.adapterMonitor) return;
  const std::optional<int> ordinal = GetAdapterOrdinalFromMonitor(monitor);
  if (!ordinal) return;

  TDeviceSettings settings = GetDeviceSettings();
  if (*ordinal == settings.adapterOrdinal) {  // One adapter drives both monitors.
    state.adapterMonitor = monitor;
    return;
  }
  settings.adapterOrdinal = *ordinal;
  TMatchRules rules(TMatchType::kClosest);
  rules.adapterOrdinal = TMatchType::kKeep;
  if (ChooseDeviceSettings(settings, rules) != DeviceResult::kOk) return;

  const DeviceResult result = ChangeDevice(settings, {});
  if (result == DeviceResult::kAborted) {
    state.autoChangeAdapter = false;
  } else if (result != DeviceResult::kOk) {
    AbandonDeviceFramework("the graphics device could not follow the window to another monitor");
  }
}

/// Holds one pause of time and rendering for as long as `held` is set.
void HoldPause(bool& held, bool hold) {
  if (std::exchange(held, hold) != hold) Pause(hold, hold);
}

void HandleNewPlacement() {
  if (GetWindowClientSize().height == 0) return;
  HoldPause(GetDeviceState().minimized, false);
  CheckForWindowSizeChange();
  CheckForWindowChangingMonitors();
}

void HandleActivation(bool active) {
  TDeviceState& state = GetDeviceState();
  if (std::exchange(state.active, active) == active) return;
  HoldPause(state.minimizedWhileFullScreen, !active && !IsWindowed());
  if (active) {
    ApplyShortcutKeySettings();
  } else {
    AllowShortcutKeys(true);
  }
}

void HandleHotkey(host::Key key) {
  const TDeviceState& state = GetDeviceState();
  if (key == host::Key::kEscape && state.escapeQuits) DeviceWindowProc({.type = host::MessageType::kClose});
  if (key == host::Key::kPause && state.pauseKeyPauses) PauseTime(!IsTimePaused());
}

/// No frames are drawn during a pause, so an uncovered window needs one of its own.
void RepaintPausedWindow() {
  const TDeviceState& state = GetDeviceState();
  if (!IsRenderingPaused() || !state.deviceObjectsCreated || !state.deviceObjectsReset) return;
  if (!state.dialogBoxMode) RenderFrame();
  PresentFrame();
}

}  // namespace

DeviceResult CreateDeviceWindow(const std::string& title, const host::Image& icon) {
  TDeviceState& state = GetDeviceState();
  if (state.insideDeviceCallback) return DeviceResult::kFailed;
  state.windowCreateCalled = true;
  if (!state.initDone) InitDeviceFramework(true);
  if (state.window) return DeviceResult::kOk;

  state.windowTitle = title;
  host::WindowSystem& desktop = host::Use<host::WindowSystem>();
  state.window = desktop.OpenWindow(title, kDefaultWindowSize, icon);
  if (state.window) return DeviceResult::kOk;
  if (const std::string reason = desktop.MissingDisplayReason(); !reason.empty()) {
    LogFormat("ERROR: %s", reason);
    return DeviceResult::kFailed;
  }
  // A display that cannot take a window for drawing into is a machine without graphics that the game can use, as
  // when its driver cannot be loaded at all.
  if (host::Use<host::Graphics>().Adapters().empty()) {
    DisplayErrorMessage(DeviceResult::kNoCompatibleDevice);
    return DeviceResult::kNoCompatibleDevice;
  }
  return DeviceResult::kFailed;
}

void DestroyDeviceWindow() {
  // A device cannot be used without its window.
  if (GetD3D9Device()) CleanupDevice(true);
  GetDeviceState().window.reset();
}

void DeviceWindowProc(const host::Message& message) {
  TDeviceState& state = GetDeviceState();
  if (state.callbacks.message && state.callbacks.message(message)) return;

  switch (message.type) {
    case host::MessageType::kClose:
      DestroyDeviceWindow();
      host::Use<host::WindowSystem>().PostQuit(0);
      break;
    case host::MessageType::kMinimized: HoldPause(state.minimized, true); break;
    case host::MessageType::kMaximized:
    case host::MessageType::kRestored:
    case host::MessageType::kMoved: HandleNewPlacement(); break;
    case host::MessageType::kActivate: HandleActivation(message.value != 0); break;
    case host::MessageType::kPaint: RepaintPausedWindow(); break;
    case host::MessageType::kKeyDown:
      if (!message.modifiers.alt) HandleHotkey(message.key);
      break;
    default: break;
  }
}

void SetCursorSettings(bool showInFullScreen, bool clipInFullScreen) {
  GetDeviceState().showCursorInFullScreen = showInFullScreen;
  GetDeviceState().clipCursorInFullScreen = clipInFullScreen;
  SetupCursor();
}

void SetupCursor() {
  const TDeviceState& state = GetDeviceState();
  if (!state.window) return;
  const bool fullScreen = !IsWindowed();
  if (fullScreen && GetD3D9Device()) {
    if (state.showCursorInFullScreen) state.window->SetCursor({}, {});
    state.window->ShowCursor(state.showCursorInFullScreen);
  }
  state.window->ClipPointer(fullScreen && state.clipCursorInFullScreen);
}

}  // namespace FH50
