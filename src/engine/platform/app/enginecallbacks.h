#pragma once

#include "engine/platform/device/devicecallbacks.h"

namespace FH50 {

class TPlatformData;

/// The engine's answers to the device framework: which devices will do, how the renderer, the assets and the cursor
/// follow a device's life, and what a frame is. `data` must outlive the device.
TDeviceCallbacks MakeEngineCallbacks(TPlatformData& data);

}  // namespace FH50
