#include "engine/platform/device/frameworkstate.h"

#include <utility>

#include "engine/core/base/log.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/devicewindow.h"
#include "host/graphics/adapter.h"
#include "host/window/windowsystem.h"

namespace FH50 {
namespace {

struct TFailure {
  DeviceResult result;
  int exitCode;
  const char* message;
};

constexpr TFailure kFailures[] = {
    {DeviceResult::kNoGraphics, 2,
     "Could not initialize Direct3D 9. Check that the latest version of DirectX is correctly installed on your system. "
     " Also make sure that this program was compiled with header files that match the installed DirectX DLLs."},
    {DeviceResult::kNoCompatibleDevice, 3, "Could not find any compatible Direct3D devices."},
    {DeviceResult::kMediaNotFound, 4, "Could not find required media."},
    {DeviceResult::kCreationFailed, 6, "Failed creating the Direct3D device."},
    {DeviceResult::kCreatedCallbackFailed, 8, "An error occurred in the device create callback function."},
    {DeviceResult::kResetCallbackFailed, 9, "An error occurred in the device reset callback function."},
};

/// What the host knows that the machine lacks, when it lacks a graphics card that the game can use. The words of the
/// table speak of a system that this one does not run on, and name nothing that the player could mend.
std::string ShortfallOf(const TFailure& failure) {
  return failure.result == DeviceResult::kNoCompatibleDevice ? host::Use<host::Graphics>().Shortfall() : std::string();
}

void ShowFailure(const TFailure& failure, const std::string& shortfall) {
  host::WindowSystem& desktop = host::Use<host::WindowSystem>();
  const std::string& title = GetDeviceState().windowTitle;
  const bool remote = failure.result == DeviceResult::kNoCompatibleDevice && desktop.IsRemote();
  const std::string text = !shortfall.empty() ? shortfall
                           : remote           ? "Direct3D does not work over a remote session."
                                              : failure.message;
  desktop.ShowErrorBox(title.empty() ? kDefaultApplicationName : title, text);
}

}  // namespace

std::optional<TDeviceSettings> TCurrentDevice::GetSettings() const {
  const std::lock_guard lock(mutex_);
  return settings_;
}

host::Caps TCurrentDevice::GetCaps() const {
  const std::lock_guard lock(mutex_);
  return caps_;
}

host::Size TCurrentDevice::GetBackBufferSize() const {
  const std::lock_guard lock(mutex_);
  return backBufferSize_;
}

void TCurrentDevice::Set(std::unique_ptr<host::Device> device) {
  published_.store(device.get(), std::memory_order_release);
  device_ = std::move(device);
  const std::lock_guard lock(mutex_);
  caps_ = device_ ? device_->GetCaps() : host::Caps();
  backBufferSize_ = {};
}

void TCurrentDevice::SetSettings(const std::optional<TDeviceSettings>& settings) {
  const std::lock_guard lock(mutex_);
  settings_ = settings;
}

void TCurrentDevice::UpdateBackBufferDesc() {
  const host::PresentParameters& present = device_->Parameters();
  const std::lock_guard lock(mutex_);
  settings_->present = present;
  backBufferSize_ = {present.width, present.height};
}

// Neither is destroyed at exit: a device must not be released after the libraries that it stands on.
TDeviceState& GetDeviceState() {
  static TDeviceState* const state = new TDeviceState;
  return *state;
}

TCurrentDevice& GetCurrentDevice() {
  static TCurrentDevice* const device = new TCurrentDevice;
  return *device;
}

void MarkDeviceLost() {
  GetDeviceState().deviceLost = true;
  SuspendSoundIfActive();
}

void CleanupDevice(bool releaseSettings) {
  TDeviceState& state = GetDeviceState();
  state.insideDeviceCallback = true;
  if (std::exchange(state.deviceObjectsReset, false) && state.callbacks.deviceLost) state.callbacks.deviceLost();
  if (std::exchange(state.deviceObjectsCreated, false) && state.callbacks.deviceDestroyed) {
    state.callbacks.deviceDestroyed();
  }
  state.insideDeviceCallback = false;

  GetCurrentDevice().Set(nullptr);
  if (releaseSettings) GetCurrentDevice().SetSettings({});
  state.deviceCreated = false;
}

void StoreFailureExitCode() {
  int& exitCode = GetDeviceState().exitCode;
  if (exitCode == 0 || exitCode == kExitReferenceDevice) exitCode = kExitGeneralFailure;
}

void AbandonDeviceFramework(const char* reason) {
  LogFormat("ERROR: The game cannot go on: %s.", reason);
  ShutdownDeviceFramework(0);
  StoreFailureExitCode();
  // The game acts on a request to quit only while it draws, and it will not draw again.
  host::Use<host::WindowSystem>().PostQuit(0);
}

void DisplayErrorMessage(DeviceResult failure) {
  TDeviceState& state = GetDeviceState();
  state.exitCode = kExitGeneralFailure;
  for (const TFailure& known : kFailures) {
    if (known.result != failure) continue;
    state.exitCode = known.exitCode;
    const std::string shortfall = ShortfallOf(known);
    LogFormat("ERROR: %s (exit code %d)", shortfall.empty() ? TString(known.message) : TString(shortfall),
              known.exitCode);
    if (state.errorMessageBoxes) ShowFailure(known, shortfall);
  }
}

}  // namespace FH50
