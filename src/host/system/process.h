#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "host/system/service.h"

namespace host {

/// Starts other programs. Reach it with `Use<Launcher>()`.
class Launcher {
 public:
  static Launcher& Native();
  virtual ~Launcher() = default;

  /// Starts `program` (searched in PATH) and does not wait for it. No shell reads the arguments.
  virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;

  /// Starts `program` as `Start` does and waits up to `patience` for it to end: false also when it ends in failure
  /// within that time. One still running then counts as started.
  virtual bool StartAndCheck(const std::string& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds /*patience*/) {
    return Start(program, arguments);
  }

  /// Shows a web address in the user's browser. The caller checks that it is one. The opener ends at once, in
  /// failure, when the desktop has no program for web addresses.
  bool OpenInBrowser(const std::string& address) {
    return StartAndCheck("xdg-open", {address}, std::chrono::milliseconds(500));
  }
};

/// Ends the process with `exitCode` from any thread, as an orderly end, and runs nothing more: for a main thread that
/// is held where it cannot be reached. What is on disk stays as it is.
[[noreturn]] void EndProcessAtOnce(int exitCode);

/// No other running process has the same one.
int GetProcessId();
/// Whether a process of that id runs, this user's or another's.
bool IsProcessRunning(int process);
/// Whether that process runs and is a copy of `program`, which is told by the program file's name, so that a copy
/// installed elsewhere counts too. A process that does not say what it runs counts as one while it runs.
bool IsProcessRunningProgram(int process, const std::string& program);

/// Raises the number of files that this process may have open at once to `wanted`, where the system's hard limit lets
/// it and it is lower. Answers the number in force afterwards.
int64_t RaiseOpenFileLimit(int64_t wanted);
/// From now on a write that would take a file beyond the size that this process may give files fails, with EFBIG, as a
/// write to a full disk fails, in place of ending the process.
void FailWritesBeyondTheFileSizeLimit();
/// From now on a write to a pipe or socket whose reader has gone, such as standard error piped to a program that has
/// ended, fails with EPIPE in place of ending the process. Programs that the launcher starts have both signals back.
void FailWritesToAPipeWithoutAReader();

/// argv[1..] joined by blanks. The value of a "-wd=" argument is put in double quotes when it holds a blank.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace host
