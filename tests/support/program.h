#pragma once

#include <sys/types.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace support {

/// Settings for the environment of a program of this build, as a shell command puts them before it: its sanitizers are
/// told what the tests' own are. Empty for a build without them.
std::string SanitizerSettings();

/// A program that runs in `folder`, with the user's data there too unless `dataFolder` is given. It is killed if it
/// outlives this object. `shellFirst` is a shell command that runs just before it in its shell, as "ulimit -n 5".
class Program {
 public:
  Program(const std::filesystem::path& program, const std::filesystem::path& folder,
          const std::filesystem::path& dataFolder = {}, const std::string& shellFirst = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  pid_t Id() const { return process_; }
  /// From its standard output, and its standard error when it has a data folder of its own; empty once it has ended.
  std::string NextLine();
  /// Closes this end of the pipe of its output, as a reader that has gone away does: its writes there fail from now
  /// on, and NextLine gives nothing more.
  void StopReading();
  /// Asks it to end, as closing its window does.
  void Close() const;
  /// Waits for its end. The result is the wait status, which is 0 after an exit with code 0.
  int Wait();

 private:
  std::FILE* output_;
  pid_t process_;
};

}  // namespace support
