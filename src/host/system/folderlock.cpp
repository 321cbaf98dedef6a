#include "host/system/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace host {

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>& lock,
                                     std::string* reason) {
  lock.reset();
  const std::string path = folder + "/" + kFileName;
  const auto unavailable = [reason](const char* what) {
    if (reason) *reason = std::string(what) + ": " + std::strerror(errno);
    return Outcome::kUnavailable;
  };
  // A folder that is shared but cannot be written still shows whether another copy holds it, and a lock needs only
  // reading, so the file is made readable by everyone who may share the folder.
  Descriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                       S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH));
  if (!file) file = Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file) return unavailable("it cannot be opened");
  if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? Outcome::kHeldByAnother : unavailable("it cannot be locked");
  }
  lock.reset(new FolderLock(std::move(file)));
  return Outcome::kTaken;
}

}  // namespace host
