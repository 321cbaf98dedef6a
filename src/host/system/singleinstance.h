#pragma once

#include <memory>
#include <string>

#include "host/system/descriptor.h"

namespace host {

/// This process's claim to be the user's only running copy of a program. It ends with the object, or with the process
/// however that ends.
class SingleInstance {
 public:
  /// Null when another process holds `name` (any text, such as the program's path); that process is then asked to show
  /// itself. Where no lock can be made at all, the claim succeeds rather than keep the program from running.
  static std::unique_ptr<SingleInstance> Claim(const std::string& name);

  /// Whether a second copy has tried to start since the last call. Never blocks.
  bool TakeRaiseRequest();

 private:
  SingleInstance() = default;

  Descriptor lock_;
  Descriptor listener_;
};

}  // namespace host
