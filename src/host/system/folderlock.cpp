#include "host/system/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace host {

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>& lock) {
  lock.reset();
  const std::string path = folder + "/" + kFileName;
  // A folder that is shared but cannot be written still shows whether another copy holds it.
  Descriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR));
  if (!file) file = Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file) return Outcome::kUnavailable;
  if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK ? Outcome::kHeldByAnother : Outcome::kUnavailable;
  lock.reset(new FolderLock(std::move(file)));
  return Outcome::kTaken;
}

}  // namespace host
