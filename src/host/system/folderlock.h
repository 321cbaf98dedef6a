#pragma once

#include <memory>
#include <string>

#include "host/system/descriptor.h"

namespace host {

/// This process's claim to a data folder, which no other process that asks for it may write to while the claim lasts.
/// It is a lock on a file in the folder, so it holds for every program that asks, wherever that program is installed,
/// and ends with the object or with the process however that ends.
class FolderLock {
 public:
  enum class Outcome {
    kTaken,
    kHeldByAnother,
    kUnavailable,  ///< No lock can be made there, as in a folder that cannot be written.
  };

  /// Tries once and never waits. The lock is given only with `kTaken`; with `kUnavailable`, `reason` says why.
  static Outcome Take(const std::string& folder, std::unique_ptr<FolderLock>& lock, std::string* reason = nullptr);

  /// The name of the file in the folder that carries the lock.
  static constexpr const char* kFileName = "inuse.lock";

 private:
  explicit FolderLock(Descriptor file) : file_(std::move(file)) {}

  Descriptor file_;
};

}  // namespace host
