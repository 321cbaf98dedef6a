#pragma once

namespace FH50 {

/// How a request to the device framework ended.
enum class DeviceResult {
  kOk,
  kFailed,   ///< Asked for at the wrong moment, or a callback destroyed the device.
  kAborted,  ///< The settings callback refused the settings.
  kDeviceLost,
  kNoGraphics,
  kNoCompatibleDevice,
  kMediaNotFound,
  kCreationFailed,
  kResetFailed,
  kCreatedCallbackFailed,
  kResetCallbackFailed,
};

}  // namespace FH50
