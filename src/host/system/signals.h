#pragma once

#include <cstdint>
#include <string>

// How the process learns of its own end when a signal brings it.
namespace host {

/// "SIGTERM" and the like for the signals that end a process; "signal N" for others.
std::string SignalName(int signal);

/// From now on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE are noted as they arrive, and then handled as they were
/// before. Call it once the handlers that act on them are in place. One that would end the process at once first writes
/// a line that names it, as a crash does.
void NoteTerminationSignals();
/// The first of those signals that came since the last call, or 0.
int TakeTerminationSignal();
/// Whether one of those signals has come since they were first noted, taken or not. Any thread.
bool TerminationSignalCame();
/// From now on SIGINT, SIGTERM and SIGHUP end the process at once, as they would without handlers, unless they are
/// ignored: for a wait in which nothing reads the requests to close, such as an error box before the end. Copies of
/// the program that the main thread has forked, as SDL does to show a box, end with it.
void EndAtOnceOnTermination();
/// Until ReleaseTerminationSignals, SIGINT, SIGTERM and SIGHUP wait for the calling thread and the threads that it
/// starts, as they would otherwise end the process at once: for the start, before the handlers that act on them are in
/// place. Main thread.
void HoldTerminationSignals();
/// They come again, to the handlers that are in place now; one that came meanwhile comes at once.
void ReleaseTerminationSignals();

/// Holds those signals while it lives, unless they are released before.
class TerminationSignalHold {
 public:
  TerminationSignalHold() { HoldTerminationSignals(); }
  ~TerminationSignalHold() { ReleaseTerminationSignals(); }
  TerminationSignalHold(const TerminationSignalHold&) = delete;
  TerminationSignalHold& operator=(const TerminationSignalHold&) = delete;
};

/// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a line that names its signal to standard error and to the
/// file at `logPath`, before it ends the process as it would have. So does an exit, or a quick exit, that comes before
/// NoteOrderlyEnd, as from a library's fatal error handler. Call it again when the file changes. The line goes only
/// into the plain file that is there now, or that NoteLogFile names later.
void NoteCrashesIn(const std::string& logPath);
/// Names, on standard error and at the end of that file, the cause of an end that the process cannot keep from
/// coming, such as a lost connection to the display, as a crash line does. Any thread.
void NameSuddenEnd(const std::string& cause);
/// Where the log's next line goes, so that those lines follow its last one even once it has wrapped around; -1 puts
/// them at the file's end.
void NoteLogEnd(int64_t offset);
/// The file that the log has made at `path`, the only one that a crash line is written into; empty for none.
void NoteLogFile(const std::string& path);
/// The program has reached its own end: an exit from now on is no surprise.
void NoteOrderlyEnd();

}  // namespace host
