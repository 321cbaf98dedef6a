#pragma once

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

  /// Shows a web address in the user's browser. The caller checks that it is one.
  bool OpenInBrowser(const std::string& address) { return Start("xdg-open", {address}); }
};

/// No other running process has the same one.
int GetProcessId();
/// Whether a process of that id runs, this user's or another's.
bool IsProcessRunning(int process);

/// argv[1..] joined by blanks. The value of a "-wd=" argument is put in double quotes when it holds a blank.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace host
