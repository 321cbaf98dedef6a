#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "host/system/disk.h"

namespace support {

/// The host's disk while it lives: the real one, until it is told to fail. A failure leaves in errno what the system
/// would give for it, as ENOSPC for a full disk.
class FaultyDisk final : public host::Disk {
 public:
  enum class Fault {
    kNone,
    kOpenForReading,
    kOpenForWriting,  ///< A lock's file too, as in a folder that cannot be written.
    kWrite,           ///< The disk is full: writes come up short once a file has taken its `room`.
    kSync,
    kClose,  ///< Writes seem to succeed, but are lost, and closing says so.
    kRename,
    kRemove,
    kCreateFolders,
    kOpenToLock,    ///< Permission is denied, as for a file that only another user may read.
    kTooManyFiles,  ///< A lock's file cannot be opened while the process has too many files open.
    kLock,          ///< The file system has no locks, as some network mounts have none. It holds for every path.
  };

  /// From now on that operation fails for every path that contains `pathPart`. An open file keeps the fault that held
  /// when it was opened.
  void Fail(Fault fault, std::string pathPart = "", size_t room = 0);
  void Heal() { Fail(Fault::kNone); }

  /// Told of each file before it is opened, on the thread that opens it. It may call `Fail`.
  std::function<void(const std::string& path, host::FileMode mode)> onOpen;

  std::unique_ptr<host::File> Open(const std::string& path, host::FileMode mode) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool CreateFolders(const std::string& path) override;
  host::Descriptor OpenToLock(const std::string& path, host::FileMode mode, int& error) override;
  int Lock(const host::Descriptor& file) override;
  /// EACCES where opens for reading fail.
  int ReadError(const std::string& path) override;

 private:
  struct Plan {
    Fault fault = Fault::kNone;
    std::string pathPart;
    size_t room = 0;
  };

  Plan PlanFor(const std::string& path);

  std::mutex mutex_;
  Plan plan_;
  host::Substitution<host::Disk> substitution_{*this};
};

}  // namespace support
