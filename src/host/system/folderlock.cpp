#include "host/system/folderlock.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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

std::string PathIn(const std::string& folder) { return folder + "/" + FolderLock::kFileName; }

/// What is wrong with something other than a plain file in the lock's place.
const char* NotAFile(mode_t type) {
  return S_ISLNK(type) ? "is a link" : S_ISDIR(type) ? "is a folder" : "is not a plain file";
}

/// Whether an error may pass by itself, as a lack of memory or of descriptors does. Any other says something about
/// what stands in the file's place, such as permissions that refuse this process.
bool IsPassing(int error) {
  switch (error) {
    case EAGAIN:
    case EINTR:
    case EIO:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOBUFS:
    case ENOSPC:
    case EDQUOT:
    case ETIMEDOUT:
    case ESTALE: return true;
    default: return false;
  }
}

/// A passing error leaves the lock to be tried again; any other leaves the folder to whoever may be behind it.
Refusal Failed(const char* what, int error) {
  return {IsPassing(error) ? Outcome::kUnavailable : Outcome::kBlocked, Because(what, error)};
}

Refusal WhyNotOpened(int error) {
  // The open follows no link, and refuses one in the file's place thus.
  if (error == ELOOP) return {Outcome::kBlocked, NotAFile(S_IFLNK)};
  if (error == EISDIR) return {Outcome::kBlocked, NotAFile(S_IFDIR)};
  return Failed("cannot be opened", error);
}

Refusal WhyNotLocked(int error) {
  const bool noLocksThere = error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
  return {noLocksThere ? Outcome::kUnsupported : Outcome::kBlocked, Because("cannot be locked", error)};
}

/// Opens what stands at `path`, for reading and writing where that is allowed and else for reading, which is all that a
/// lock needs, as in a folder shared with others. The file is made only where nothing has the name; whatever takes the
/// name in between is opened as it is, on the next round.
Descriptor OpenInPlace(Disk& disk, const std::string& path, Refusal& refusal) {
  constexpr int kRounds = 2;
  int error = 0;
  for (int round = 0; round < kRounds; ++round) {
    Descriptor file = disk.OpenToLock(path, FileMode::kUpdate, error);
    if (!file && error != ENOENT) file = disk.OpenToLock(path, FileMode::kRead, error);
    if (file) return file;
    if (error != ENOENT) {
      refusal = WhyNotOpened(error);
      return file;
    }
    file = disk.OpenToLock(path, FileMode::kWrite, error);
    if (file) return file;
    if (error != EEXIST) break;
  }
  refusal = {Outcome::kUnavailable, Because("cannot be made", error)};
  return Descriptor();
}

}  // namespace

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>& lock,
                                     std::string* reason) {
  lock.reset();
  const std::string path = PathIn(folder);
  const auto refuse = [reason](Refusal refusal) {
    if (reason) *reason = std::move(refusal.reason);
    return refusal.outcome;
  };
  // A pipe or a device that is there already is not even opened, as that alone may change what another program gets
  // from it. Whatever takes the place after this look is judged by what the open gives.
  struct stat status {};
  Disk& disk = Use<Disk>();
  std::string replaced;
  if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    // The lock's file is the program's own, and no copy that holds a lock holds it through a link, which is never
    // followed: the link itself gives way, and what it leads to is left alone.
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(path, error).string();
    if (!disk.Remove(path)) return refuse(Failed("is a link that cannot be removed", errno));
    replaced = "was a link to " + target + ", which is left as it is; a plain file takes its place";
  } else if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return refuse({Outcome::kBlocked, NotAFile(status.st_mode)});
  }
  Refusal refusal{Outcome::kUnavailable, {}};
  Descriptor file = OpenInPlace(disk, path, refusal);
  if (!file) return refuse(std::move(refusal));

  if (fstat(file.Get(), &status) != 0) return refuse(Failed("cannot be read", errno));
  if (!S_ISREG(status.st_mode)) return refuse({Outcome::kBlocked, NotAFile(status.st_mode)});
  if (const int error = disk.Lock(file)) {
    return error == EWOULDBLOCK ? Outcome::kHeldByAnother : refuse(WhyNotLocked(error));
  }
  lock.reset(new FolderLock(std::move(file)));
  if (reason) *reason = std::move(replaced);
  return Outcome::kTaken;
}

bool FolderLock::IsAt(const std::string& folder) const {
  struct stat held {};
  struct stat there {};
  return fstat(file_.Get(), &held) == 0 && lstat(PathIn(folder).c_str(), &there) == 0 && held.st_dev == there.st_dev &&
         held.st_ino == there.st_ino;
}

}  // namespace host
