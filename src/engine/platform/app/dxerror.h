#pragma once

#include "engine/core/base/log.h"
#include "engine/platform/app/platform.h"
#include "host/system/result.h"

namespace FH50 {

/// Logs a device call of the platform that failed at `line`; a success is not logged.
inline void LogPlatformFailure(host::Result result, int line) {
  if (host::Succeeded(result)) return;
  if (result == host::Result::kOutOfVideoMemory) TPlatform::OnOutOfVideoMemory();
  const auto code = static_cast<uint32_t>(result);
  LogMessage(FormatDxError(GetDxErrorText(code), code, ".\\platformdata", line));
}

}  // namespace FH50
