#pragma once

#include "host/system/result.h"

namespace FH50 {

/// Whether a device call succeeded. A failure is logged with the place of the call.
bool CheckDeviceCall(host::Result result, const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace FH50
