#include "engine/platform/app/unexpectedend.h"

#include <cstdlib>
#include <exception>

#include "engine/core/base/log.h"
#include "host/system/signals.h"

namespace FH50 {
namespace {

/// The standard library ends the program this way also without an exception, as for a thread left running.
[[noreturn]] void ReportUncaughtException() {
  const std::exception_ptr exception = std::current_exception();
  if (!exception) LogMessage("ERROR: The game ends: the standard library gave up on it.");
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const std::exception& caught) {
    LogFormat("ERROR: The game ends on an exception that nothing caught: %s", caught.what());
  } catch (...) {
    LogMessage("ERROR: The game ends on an exception of no known kind.");
  }
  std::abort();
}

}  // namespace

void ReportUnexpectedEnds() {
  host::NoteCrashesIn(GetLogFilePath().Str());
  std::set_terminate(ReportUncaughtException);
}

}  // namespace FH50
