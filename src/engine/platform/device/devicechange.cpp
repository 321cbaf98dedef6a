#include "engine/platform/device/devicechange.h"

#include <algorithm>
#include <utility>

#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/devicewindow.h"
#include "engine/platform/device/frameworkstate.h"
#include "engine/platform/device/settingschoice.h"
#include "host/window/windowsystem.h"

namespace FH50 {
namespace {

using enum DeviceResult;

/// Holds time and rendering still for as long as it lives.
class TScopedPause {
 public:
  TScopedPause() { Pause(true, true); }
  ~TScopedPause() { Pause(false, false); }
  TScopedPause(const TScopedPause&) = delete;
  TScopedPause& operator=(const TScopedPause&) = delete;
};

template <typename Result>
Result RunDeviceCallback(const std::function<Result()>& callback) {
  struct TInside {
    TInside() { GetDeviceState().insideDeviceCallback = true; }
    ~TInside() { GetDeviceState().insideDeviceCallback = false; }
  } inside;
  return callback ? callback() : Result();
}

/// Runs the created or the reset callback. Missing media keeps its own result; any other failure becomes `failure`.
DeviceResult BuildDeviceObjects(const std::function<DeviceResult()>& callback, DeviceResult failure) {
  const DeviceResult result = RunDeviceCallback(callback);
  if (!GetD3D9Device()) return kFailed;
  return result == kOk || result == kMediaNotFound ? result : failure;
}

void NoteDeviceTypeInExitCode(host::DeviceType type) {
  int& exitCode = GetDeviceState().exitCode;
  if (type == host::DeviceType::kReference && exitCode == 0) exitCode = kExitReferenceDevice;
  if (type == host::DeviceType::kHardware && exitCode == kExitReferenceDevice) exitCode = 0;
}

DeviceResult CreateEnvironment() {
  TDeviceState& state = GetDeviceState();
  TDeviceSettings settings = GetDeviceSettings();
  host::Adapter* adapter = GetAdapter(settings.adapterOrdinal);
  if (!adapter || !state.window) return kCreationFailed;

  std::unique_ptr<host::Device> device;
  const host::Result created = adapter->CreateDevice(settings.deviceType, *state.window, settings.present, device);
  if (created == host::Result::kDeviceLost) {
    MarkDeviceLost();
    return kOk;
  }
  if (host::Failed(created)) return kCreationFailed;

  GetCurrentDevice().Set(std::move(device));
  GetCurrentDevice().UpdateBackBufferDesc();
  NoteDeviceTypeInExitCode(settings.deviceType);
  SetupCursor();

  DeviceResult result = BuildDeviceObjects(state.callbacks.deviceCreated, kCreatedCallbackFailed);
  if (result != kOk) return result;
  state.deviceObjectsCreated = true;
  result = BuildDeviceObjects(state.callbacks.deviceReset, kResetCallbackFailed);
  state.deviceObjectsReset = result == kOk;
  return result;
}

bool CanDeviceBeReset(const std::optional<TDeviceSettings>& from, const TDeviceSettings& to) {
  return from && GetD3D9Device() && from->adapterOrdinal == to.adapterOrdinal && from->deviceType == to.deviceType &&
         from->behaviour == to.behaviour;
}

DeviceResult ReplaceDevice() {
  if (GetD3D9Device()) CleanupDevice(false);
  const DeviceResult result = CreateEnvironment();
  if (result != kOk) {
    CleanupDevice(true);
    DisplayErrorMessage(result);
  }
  return result;
}

/// A reset that the device itself refuses is tried once more as a new device.
DeviceResult ResetOrReplaceDevice() {
  const DeviceResult result = ResetEnvironment();
  if (result == kDeviceLost) MarkDeviceLost();
  if (result == kOk || result == kDeviceLost) return kOk;
  if (result == kResetCallbackFailed || result == kMediaNotFound) {
    DisplayErrorMessage(result);
    AbandonDeviceFramework("the game could not set up the graphics device again after a reset");
    return result;
  }
  if (ReplaceDevice() == kOk) return kOk;
  AbandonDeviceFramework("the graphics device could be neither reset nor made again");
  return kCreationFailed;
}

/// Where a client area may lie so that the framed window stays in the work area of a monitor.
host::Rect GetRoomForClientArea(int monitorIndex) {
  host::WindowSystem& desktop = host::Use<host::WindowSystem>();
  const std::vector<host::Monitor> monitors = desktop.Monitors();
  const bool known = monitorIndex >= 0 && monitorIndex < std::ssize(monitors);
  const host::Rect work = (known ? monitors[monitorIndex] : desktop.CurrentMonitor()).workArea;
  const host::Size frame = desktop.FrameSize();
  // The border is as thick below as at the sides; the rest of the frame is the title bar.
  const int border = frame.width / 2;
  return {work.x + border, work.y + frame.height - border, work.width - frame.width, work.height - frame.height};
}

bool LiesInside(const host::Window& window, const host::Rect& room) {
  const host::Point at = window.Position();
  const host::Size size = window.ClientSize();
  return at.x >= room.x && at.y >= room.y && at.x + size.width <= room.x + room.width &&
         at.y + size.height <= room.y + room.height;
}

void SizeWindow(host::Window& window, host::Size size, bool clipToAdapter) {
  const host::Rect room = clipToAdapter ? GetRoomForClientArea(GetDeviceState().adapterMonitor) : host::Rect();
  const bool misplaced = clipToAdapter && !window.IsMinimized() && !LiesInside(window, room);
  if (window.ClientSize() == size && !misplaced) return;

  if (window.IsMinimized()) window.Raise();
  if (clipToAdapter) size = {std::min(size.width, room.width), std::min(size.height, room.height)};
  window.SetClientSize(size);
  if (clipToAdapter) {
    window.SetPosition({room.x + (room.width - size.width) / 2, room.y + (room.height - size.height) / 2});
  }
}

/// Gives the window the size of the back buffer or, where it cannot have that, the back buffer the window's size.
DeviceResult MatchWindowAndBackBuffer(host::Size size, bool clipToAdapter) {
  SizeWindow(*GetHWND(), size, clipToAdapter);
  if (GetWindowClientSize() == size) return kOk;

  TDeviceSettings settings = GetDeviceSettings();
  settings.present.width = settings.present.height = 0;
  const DeviceResult result = ChangeDevice(settings, {.clipToAdapter = clipToAdapter});
  if (result != kOk) CleanupDevice(true);
  return result;
}

DeviceResult ChooseAndChangeDevice(TDeviceSettings settings, const TMatchRules& rules, bool clipToAdapter) {
  TDeviceState& state = GetDeviceState();
  if (state.insideDeviceCallback) return kFailed;
  state.deviceCreateCalled = true;
  if (!state.window && (state.windowCreateCalled || CreateDeviceWindow("Direct3D Window", {}) != kOk)) return kFailed;

  const DeviceResult chosen = ChooseDeviceSettings(settings, rules);
  if (chosen != kOk) {
    DisplayErrorMessage(chosen);
    return chosen;
  }
  return ChangeDevice(settings, {.clipToAdapter = clipToAdapter});
}

}  // namespace

DeviceResult CreateDeviceFromSettings(TDeviceSettings settings) {
  return ChooseAndChangeDevice(settings, TMatchRules(TMatchType::kClosest), false);
}

DeviceResult CreateDevice(bool windowed, int width, int height) {
  TMatchRules rules;
  rules.windowed = TMatchType::kKeep;
  if (windowed || (width != 0 && height != 0)) rules.resolution = TMatchType::kClosest;
  return ChooseAndChangeDevice({.present = {.width = width, .height = height, .windowed = windowed}}, rules, true);
}

DeviceResult ChangeDevice(TDeviceSettings settings, TChangeOptions options) {
  if (!GetD3D9Object()) return kNoGraphics;
  TDeviceState& state = GetDeviceState();
  const std::optional<TDeviceSettings> previous = GetCurrentDevice().GetSettings();
  if (state.callbacks.modifyDeviceSettings && !state.callbacks.modifyDeviceSettings(settings)) {
    if (!previous) DisplayErrorMessage(kNoCompatibleDevice);
    return kAborted;
  }

  const TScopedPause pause;
  GetCurrentDevice().SetSettings(settings);
  const bool reset = !options.forceRecreate && CanDeviceBeReset(previous, settings);
  DeviceResult result = reset ? ResetOrReplaceDevice() : ReplaceDevice();
  if (result != kOk) return result;
  ApplyShortcutKeySettings();
  state.adapterMonitor = GetAdapter(settings.adapterOrdinal)->MonitorIndex();

  const host::Size size{settings.present.width, settings.present.height};
  if (settings.present.windowed && size != host::Size()) result = MatchWindowAndBackBuffer(size, options.clipToAdapter);
  if (result != kOk) return result;

  if (!state.window->IsVisible()) state.window->Show();
  host::Use<host::WindowSystem>().InhibitScreenSaver(!settings.present.windowed);
  state.deviceCreated = true;
  return kOk;
}

DeviceResult ResetEnvironment() {
  TDeviceState& state = GetDeviceState();
  if (std::exchange(state.deviceObjectsReset, false)) RunDeviceCallback(state.callbacks.deviceLost);

  host::PresentParameters present = GetPresentParameters();
  const host::Result reset = GetD3D9Device()->Reset(present);
  if (host::Failed(reset)) return reset == host::Result::kDeviceLost ? kDeviceLost : kResetFailed;
  GetCurrentDevice().UpdateBackBufferDesc();
  SetupCursor();

  const DeviceResult result = BuildDeviceObjects(state.callbacks.deviceReset, kResetCallbackFailed);
  state.deviceObjectsReset = result == kOk;
  if (result != kOk) RunDeviceCallback(state.callbacks.deviceLost);
  return result;
}

DeviceResult ToggleFullScreen() {
  const TDeviceSettings previous = GetDeviceSettings();
  TDeviceSettings toggled = previous;
  toggled.present.windowed = !previous.present.windowed;

  TMatchRules rules(TMatchType::kClosest);
  rules.adapterOrdinal = rules.windowed = TMatchType::kKeep;
  rules.adapterFormat = rules.backBufferFormat = rules.refreshRate = TMatchType::kIgnore;
  DeviceResult result = ChooseDeviceSettings(toggled, rules);
  if (result != kOk) return result;

  result = ChangeDevice(toggled, {.clipToAdapter = true});
  if (result == kOk || result == kAborted) return result;
  if (ChangeDevice(previous, {.clipToAdapter = true}) != kOk) {
    AbandonDeviceFramework("the graphics device could go neither to the other mode nor back");
  }
  return result;
}

std::optional<int> GetAdapterOrdinalFromMonitor(int monitorIndex) {
  for (const TAdapterRecord& record : GetDeviceEnumeration().GetAdapterRecords()) {
    if (record.adapter->MonitorIndex() == monitorIndex) return record.ordinal;
  }
  return {};
}

}  // namespace FH50
