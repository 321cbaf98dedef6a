#pragma once

#include <string>

// How the process learns of its own end when a signal brings it.
namespace host {

/// "SIGTERM" and the like for the signals that end a process; "signal N" for others.
std::string SignalName(int signal);

/// From now on SIGINT, SIGTERM and SIGHUP are noted as they arrive, and then handled as they were before. Call it once
/// the handlers that act on them are in place.
void NoteTerminationSignals();
/// The first of those signals that came since the last call, or 0.
int TakeTerminationSignal();

/// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a line that names its signal to standard error and to the
/// end of the file at `logPath`, before it ends the process as it would have. Call it again when the file changes.
void NoteCrashesIn(const std::string& logPath);

}  // namespace host
