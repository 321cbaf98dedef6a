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
    /// Something that cannot carry the lock stands in the place of its file: a folder, a pipe, a link made there while
    /// the lock was being taken, or a file whose permissions refuse this process. Another process may be behind it, so
    /// the folder counts as held.
    kBlocked,
    /// The file system there has no locks at all.
    kUnsupported,
    /// The file is missing and cannot be made, as in a folder that cannot be written, or it cannot be opened for a
    /// reason that may pass, such as too many open files. It is worth trying again.
    kUnavailable,
  };

  /// Tries once and never waits. It follows no link: a link that stands in the file's place is removed, and a plain
  /// file made there, while what it led to is left alone; nothing else in the file's place is changed. The lock is
  /// given only with `kTaken`, and then `reason` names a link that was replaced, if any; otherwise it says what is
  /// wrong with the file, as words that follow its name: "is a folder".
  static Outcome Take(const std::string& folder, std::unique_ptr<FolderLock>& lock, std::string* reason = nullptr);

  /// Whether the file that carries this lock is still the one in the folder's place for it, which it is not once the
  /// folder has been moved or deleted, or the file replaced.
  bool IsAt(const std::string& folder) const;

  /// The name of the file in the folder that carries the lock.
  static constexpr const char* kFileName = "inuse.lock";

 private:
  explicit FolderLock(Descriptor file) : file_(std::move(file)) {}

  Descriptor file_;
};

}  // namespace host
