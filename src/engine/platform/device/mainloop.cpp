#include "engine/platform/device/mainloop.h"

#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicechange.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/devicewindow.h"
#include "engine/platform/device/frameworkstate.h"
#include "engine/platform/device/settingschoice.h"
#include "host/system/clock.h"
#include "host/window/windowsystem.h"

namespace FH50 {
namespace {

using enum DeviceResult;

constexpr uint32_t kIdleSleepMilliseconds = 50;
constexpr int kTimerMessagesPerFrame = 2;

DeviceResult PrepareMainLoop() {
  const TDeviceState& state = GetDeviceState();
  if (state.insideDeviceCallback || state.insideMainLoop) return kFailed;
  if (state.deviceCreated) return kOk;
  return state.deviceCreateCalled ? kFailed : CreateDevice(true, 0, 0);
}

/// A window has to use the desktop's format, which the user has changed.
void FollowDesktopFormat(TDeviceSettings settings, host::Format desktopFormat) {
  settings.adapterFormat = desktopFormat;
  TMatchRules rules(TMatchType::kClosest);
  rules.adapterOrdinal = rules.deviceType = rules.windowed = rules.adapterFormat = TMatchType::kKeep;
  if (ChooseDeviceSettings(settings, rules) != kOk) {
    DisplayErrorMessage(kNoCompatibleDevice);
    AbandonDeviceFramework("no graphics device fits the desktop's new colour format");
  } else if (ChangeDevice(settings, {}) != kOk && ToggleFullScreen() != kOk) {
    AbandonDeviceFramework("the graphics device could not follow the desktop's new colour format");
  }
}

/// True when the device can be used for this frame.
bool RecoverLostDevice(host::Device& device) {
  const host::Result status = device.Status();
  if (host::Succeeded(status)) return true;
  if (status == host::Result::kDeviceLost) return false;

  const TDeviceSettings settings = GetDeviceSettings();
  const host::Format desktopFormat = GetAdapter(settings.adapterOrdinal)->DesktopMode().format;
  if (settings.present.windowed && desktopFormat != settings.adapterFormat) {
    FollowDesktopFormat(settings, desktopFormat);
    return false;
  }

  const DeviceResult reset = ResetEnvironment();
  if (reset == kOk || reset == kDeviceLost) return reset == kOk;
  if (reset == kResetCallbackFailed || reset == kMediaNotFound) {
    DisplayErrorMessage(reset);
  } else if (ChangeDevice(settings, {.forceRecreate = true}) == kOk) {
    return GetD3D9Device() != nullptr;
  }
  AbandonDeviceFramework("the lost graphics device could not be brought back");
  return false;
}

/// For a device that was lost before it could be created, or that a failed change has taken away.
void RecreateMissingDevice() {
  const bool recreated =
      GetDeviceState().deviceLost && ChangeDevice(GetDeviceSettings(), {.clipToAdapter = true}) == kOk;
  if (!recreated) AbandonDeviceFramework("the graphics device could not be made again");
}

}  // namespace

DeviceResult EnterMainLoop() {
  const DeviceResult result = PrepareMainLoop();
  if (result == kOk) {
    GetDeviceState().insideMainLoop = true;
  } else {
    StoreFailureExitCode();
  }
  return result;
}

bool RunMainLoopFrame() {
  TDeviceState& state = GetDeviceState();
  for (int timerMessages = 0; timerMessages < kTimerMessagesPerFrame;) {
    DrainEngineEvents();
    const std::optional<host::Message> message = host::Use<host::WindowSystem>().TakeMessage();
    if (!message) break;
    if (message->type == host::MessageType::kQuit) {
      if (state.exitCode == 0) state.exitCode = message->value;
      state.insideMainLoop = false;
      return false;
    }
    DeviceWindowProc(*message);
    timerMessages = message->type == host::MessageType::kTimer ? timerMessages + 1 : 0;
  }
  RenderEnvironment();
  return true;
}

void RenderEnvironment() {
  TDeviceState& state = GetDeviceState();
  if (state.deviceLost || IsRenderingPaused() || !state.active) host::Use<host::Clock>().Sleep(kIdleSleepMilliseconds);
  if (!GetD3D9Device()) return RecreateMissingDevice();
  if (state.deviceLost && !IsRenderingPaused()) {
    if (!RecoverLostDevice(*GetD3D9Device())) return;
    state.deviceLost = false;
    ResumeSuspendedSound();  // Not every way back leads through the lost callback.
  }

  const float elapsedTime = state.timer.GetTimeValues().elapsedTime;
  if (state.callbacks.frameMove) state.callbacks.frameMove(elapsedTime);
  if (IsRenderingPaused() || state.dialogBoxMode) return;
  RenderFrame();
  PresentFrame();
}

void RenderFrame() {
  const auto& frameRender = GetDeviceState().callbacks.frameRender;
  if (frameRender && GetD3D9Device()) frameRender(*GetD3D9Device());
}

void PresentFrame() {
  if (!GetD3D9Device()) return;
  const host::Result result = GetD3D9Device()->Present();
  if (result == host::Result::kDeviceLost || result == host::Result::kDriverError) MarkDeviceLost();
}

}  // namespace FH50
