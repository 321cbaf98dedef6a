#pragma once

#include <string>
#include <vector>

#include "host/system/process.h"

namespace support {

/// The host's launcher while it lives. It starts nothing and keeps what it was asked.
class FakeLauncher final : public host::Launcher {
 public:
  /// Each entry is a program followed by its arguments.
  std::vector<std::vector<std::string>> started;
  /// As on a computer without the programs: each start fails, and is kept all the same.
  bool missing = false;

  bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(arguments);
    started.back().insert(started.back().begin(), program);
    return !missing;
  }

 private:
  host::Substitution<host::Launcher> substitution_{*this};
};

}  // namespace support
