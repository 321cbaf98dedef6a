#pragma once

#include "host/graphics/adapter.h"
#include "host/graphics/presentparameters.h"

namespace FH50 {

enum class VertexProcessing { kUnspecified, kSoftware, kHardware, kMixed };

/// How a device works for the whole of its life: changing any of this takes a new device.
struct TDeviceBehaviour {
  VertexProcessing vertexProcessing = VertexProcessing::kUnspecified;
  bool multithreaded = false;

  bool operator==(const TDeviceBehaviour&) const = default;
};

/// Everything that a device is created or reset with.
struct TDeviceSettings {
  int adapterOrdinal = 0;
  host::DeviceType deviceType = host::DeviceType::kNone;
  /// The format of the display mode: the desktop's in a window.
  host::Format adapterFormat = host::Format::kUnknown;
  TDeviceBehaviour behaviour = {};
  host::PresentParameters present = {};

  bool operator==(const TDeviceSettings&) const = default;
};

}  // namespace FH50
