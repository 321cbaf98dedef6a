#pragma once

#include <cstdint>

#include "engine/core/base/format.h"
#include "engine/core/base/string.h"

namespace FH50 {

/// Starts a fresh "logfile.txt" in `folder`, which is created if need be. Null stops logging, and an argument that
/// begins with "__MEMORYMAX__" changes nothing. Messages are dropped until a folder is set, and when it cannot be
/// written, which leaves the old log as it was.
void SetLogFile(const char* folder);

/// Empty while nothing is logged.
TString GetLogFilePath();

/// Appends the message as it stands, from any thread: each of its lines is a line of the log, after the local time.
/// Past 100 KiB the log goes on in the middle of the file, which keeps both the start of the run and its end.
void LogMessage(const TString& message);

/// Logs `TStringFormat::Format(format, arguments...)`.
template <typename... Arguments>
void LogFormat(const TString& format, const Arguments&... arguments) {
  LogMessage(TStringFormat::Format(format, arguments...));
}

/// The name of a device result code, ": " and its description.
TString GetDxErrorText(uint32_t resultCode);

/// The log text for a device call that failed at a place in the source.
TString FormatDxError(const TString& errorText, uint32_t resultCode, const char* file, int line);

/// The memory counters of the statistics overlay. The engine keeps no accounts, so they read 0.
inline uint32_t GetMemoryUsed() { return 0; }
inline uint32_t GetMemoryPeak() { return 0; }

}  // namespace FH50
