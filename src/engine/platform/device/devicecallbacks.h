#pragma once

#include <functional>

#include "engine/platform/device/deviceresult.h"
#include "engine/platform/device/devicesettings.h"
#include "host/window/message.h"

namespace FH50 {

/// A way to run a device, as the enumeration offers it for approval.
struct TDeviceCandidate {
  int adapterOrdinal = 0;
  host::DeviceType deviceType = host::DeviceType::kNone;
  host::Format adapterFormat = host::Format::kUnknown;
  host::Format backBufferFormat = host::Format::kUnknown;
  bool windowed = false;

  bool operator==(const TDeviceCandidate&) const = default;
};

/// How the device framework calls the engine, always on the main thread. Any of them may be empty.
///
/// A device's life is `deviceCreated` and `deviceReset`; `deviceLost` and `deviceReset` around every reset; and at the
/// end `deviceLost` and `deviceDestroyed`.
struct TDeviceCallbacks {
  /// False leaves the candidate out of the enumeration.
  std::function<bool(const host::Caps&, const TDeviceCandidate&)> isDeviceAcceptable;
  /// Sees all settings before they are applied, and may change them. False refuses them.
  std::function<bool(TDeviceSettings&)> modifyDeviceSettings;
  std::function<DeviceResult()> deviceCreated;
  std::function<DeviceResult()> deviceReset;
  std::function<void()> deviceLost;
  std::function<void()> deviceDestroyed;
  std::function<void(float elapsedSeconds)> frameMove;
  std::function<void(host::Device&)> frameRender;
  /// Sees every message of the window first. True keeps it from the framework.
  std::function<bool(const host::Message&)> message;
};

void SetDeviceCallbacks(TDeviceCallbacks callbacks);

/// Whether anyone has asked to hear of a device, and so would use one.
bool HasDeviceCallbacks();

}  // namespace FH50
