#include "host/system/folderlock.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "host/system/disk.h"
#include "host/system/service.h"

namespace host {
namespace {

using Outcome = FolderLock::Outcome;

struct Refusal {
  Outcome outcome;
  std::string reason;
};

std::string Because(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

/// What is wrong with something other than a plain file in the lock's place.
const char* NotAFile(mode_t type) {
  return S_ISLNK(type) ? "is a link" : S_ISDIR(type) ? "is a folder" : "is not a plain file";
}

/// Why the file could be neither made nor opened, from what stands in its place, if anything.
Refusal WhyNotOpened(const std::string& path, int makeError, int openError) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {Outcome::kUnavailable, Because("cannot be made", makeError)};
  if (!S_ISREG(status.st_mode)) return {Outcome::kBlocked, NotAFile(status.st_mode)};
  return {Outcome::kBlocked, Because("cannot be opened", openError)};
}

Refusal WhyNotLocked(int error) {
  const bool noLocksThere = error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
  return {noLocksThere ? Outcome::kUnsupported : Outcome::kBlocked, Because("cannot be locked", error)};
}

}  // namespace

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>& lock,
                                     std::string* reason) {
  lock.reset();
  const std::string path = folder + "/" + kFileName;
  const auto refuse = [reason](Refusal refusal) {
    if (reason) *reason = std::move(refusal.reason);
    return refusal.outcome;
  };
  // A pipe or a device is not even opened, as that alone may change what another program gets from it.
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return refuse({Outcome::kBlocked, NotAFile(status.st_mode)});
  }
  Disk& disk = Use<Disk>();
  int makeError = 0;
  int openError = 0;
  // A folder that is shared but cannot be written still shows whether another copy holds it, as a lock needs only
  // reading.
  Descriptor file = disk.OpenToLock(path, FileMode::kUpdate, makeError);
  if (!file) file = disk.OpenToLock(path, FileMode::kRead, openError);
  if (!file) return refuse(WhyNotOpened(path, makeError, openError));

  if (fstat(file.Get(), &status) != 0) return refuse({Outcome::kBlocked, Because("cannot be read", errno)});
  if (!S_ISREG(status.st_mode)) return refuse({Outcome::kBlocked, NotAFile(status.st_mode)});
  if (const int error = disk.Lock(file)) {
    return error == EWOULDBLOCK ? Outcome::kHeldByAnother : refuse(WhyNotLocked(error));
  }
  lock.reset(new FolderLock(std::move(file)));
  return Outcome::kTaken;
}

}  // namespace host
