#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/device/devicecallbacks.h"
#include "engine/platform/device/devicetimer.h"
#include "engine/platform/device/enumeration.h"
#include "host/graphics/device.h"
#include "host/window/window.h"

// What the files of the device framework share. The rest of the engine includes devicestate.h.
namespace FH50 {

inline constexpr int kExitGeneralFailure = 1;
/// Not a failure: it says that the program ran on the reference rasteriser.
inline constexpr int kExitReferenceDevice = 10;

/// The current device and its description. The main thread changes them; any thread may read them.
class TCurrentDevice {
 public:
  host::Device* Get() const { return published_.load(std::memory_order_acquire); }
  std::optional<TDeviceSettings> GetSettings() const;
  host::Caps GetCaps() const;
  host::Size GetBackBufferSize() const;

  /// Releases the previous device. Null leaves none.
  void Set(std::unique_ptr<host::Device> device);
  void SetSettings(const std::optional<TDeviceSettings>& settings);
  /// Takes over the back buffer as the device has made it, after a creation or a reset.
  void UpdateBackBufferDesc();

 private:
  std::unique_ptr<host::Device> device_;
  std::atomic<host::Device*> published_ = nullptr;  // Every draw asks for the device, so that takes no lock.

  mutable std::mutex mutex_;
  std::optional<TDeviceSettings> settings_;
  host::Caps caps_;
  host::Size backBufferSize_;
};

/// The framework's state, which only the main thread touches.
struct TDeviceState {
  TDeviceCallbacks callbacks;
  TDeviceEnumeration enumeration;
  TDeviceTimer timer;
  int exitCode = 0;

  std::unique_ptr<host::Window> window;
  std::string windowTitle;
  int adapterMonitor = 0;

  bool initDone = false;
  bool windowCreateCalled = false;
  bool deviceCreateCalled = false;
  bool deviceCreated = false;
  bool deviceObjectsCreated = false;
  bool deviceObjectsReset = false;
  bool deviceLost = false;
  bool insideDeviceCallback = false;
  bool insideMainLoop = false;

  bool active = true;
  bool minimized = false;
  bool minimizedWhileFullScreen = false;
  bool dialogBoxMode = false;
  int timePauseCount = 0;
  int renderingPauseCount = 0;

  bool errorMessageBoxes = true;
  bool escapeQuits = true;
  bool pauseKeyPauses = true;
  bool showCursorInFullScreen = false;
  bool clipCursorInFullScreen = false;
  bool autoChangeAdapter = true;
  bool shortcutKeysInFullScreen = false;
  bool shortcutKeysInWindow = true;
  bool shortcutKeysAllowed = true;  ///< As last applied.
};

TDeviceState& GetDeviceState();
TCurrentDevice& GetCurrentDevice();

/// Notes that the device is lost, and silences the game until it is back.
void MarkDeviceLost();
/// Runs the lost and destroyed callbacks that are due and releases the device.
void CleanupDevice(bool releaseSettings);
/// Makes the exit code a failure, keeping one that already is.
void StoreFailureExitCode();
/// Shuts down after a failure that nothing can mend, and ends the main loop with a failure as the exit code. The log
/// gets the reason.
void AbandonDeviceFramework(const char* reason);
/// Lets the desktop's shortcut keys through, or keeps them for the game's window while it has the focus.
void AllowShortcutKeys(bool allow);
/// Applies the choice of `SetShortcutKeySettings` for the current mode.
void ApplyShortcutKeySettings();
/// Stores the exit code of a failure and, for those that have a text, shows it.
void DisplayErrorMessage(DeviceResult failure);

}  // namespace FH50
