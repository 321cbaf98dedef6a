#include "host/system/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/system/closer.h"
#include "host/system/descriptor.h"
#include "host/system/paths.h"
#include "host/system/process.h"

namespace host {
namespace {

using Stream = std::unique_ptr<FILE, Closer<fclose>>;

class StreamFile final : public File {
 public:
  explicit StreamFile(Stream stream) : stream_(std::move(stream)) {}

  size_t Read(void* buffer, size_t count) override {
    if (count == 0) return 0;
    Turn(Direction::kReading);
    return fread(buffer, 1, count, stream_.get());
  }

  size_t Write(const void* bytes, size_t count) override {
    if (count == 0) return 0;
    Turn(Direction::kWriting);
    const size_t written = fwrite(bytes, 1, count, stream_.get());
    if (written < count) lostWrite_ = true;
    return written;
  }

  bool Seek(int64_t offset, SeekFrom origin) override {
    Flush();
    const int whence = origin == SeekFrom::kStart ? SEEK_SET : origin == SeekFrom::kCurrent ? SEEK_CUR : SEEK_END;
    return fseeko(stream_.get(), offset, whence) == 0;
  }

  int64_t Tell() override { return ftello(stream_.get()); }

  int64_t Length() override {
    Flush();
    struct stat status {};
    return fstat(fileno(stream_.get()), &status) == 0 ? status.st_size : 0;
  }

  bool AtEnd() override { return feof(stream_.get()) != 0; }

  bool Sync() override {
    Flush();
    // A file system that cannot sync at all has done what it can.
    if (fsync(fileno(stream_.get())) != 0 && errno != EINVAL) lostWrite_ = true;
    return !lostWrite_;
  }

  bool Close() override { return fclose(stream_.release()) == 0 && !lostWrite_; }

 private:
  enum class Direction { kNone, kReading, kWriting };

  // A C stream must be positioned between a read and a write.
  void Turn(Direction direction) {
    if (direction_ != Direction::kNone && direction_ != direction) Seek(0, SeekFrom::kCurrent);
    direction_ = direction;
  }

  void Flush() {
    if (direction_ == Direction::kWriting && fflush(stream_.get()) != 0) lostWrite_ = true;
  }

  Stream stream_;
  Direction direction_ = Direction::kNone;
  bool lostWrite_ = false;
};

const char* StreamMode(FileMode mode) {
  switch (mode) {
    case FileMode::kWrite:
    case FileMode::kCreate: return "wb";
    case FileMode::kAppend: return "ab";
    case FileMode::kUpdate: return "r+b";
    default: return "rb";
  }
}

int OpenFlags(FileMode mode) {
  switch (mode) {
    case FileMode::kWrite: return O_WRONLY | O_CREAT | O_TRUNC;
    case FileMode::kAppend: return O_WRONLY | O_CREAT | O_APPEND;
    case FileMode::kUpdate: return O_RDWR;
    // Nothing that stands in its place, a link above all, is written through.
    case FileMode::kCreate: return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    default: return O_RDONLY;
  }
}

/// A pipe, a device or a socket under a file's name could keep the open or the first read waiting for ever. The open
/// does not wait for it, and only a regular file is read. A folder never opens.
Stream OpenWithoutWaiting(const std::string& path, FileMode mode) {
  constexpr mode_t kNewFileAccess = 0666;  // Less what the user's mask takes away.
  Descriptor descriptor(open(path.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kNewFileAccess));
  struct stat status {};
  if (!descriptor || fstat(descriptor.Get(), &status) != 0 || S_ISDIR(status.st_mode)) return nullptr;
  const bool reads = mode == FileMode::kRead || mode == FileMode::kUpdate;
  if (reads && !S_ISREG(status.st_mode)) return nullptr;
  fcntl(descriptor.Get(), F_SETFL, fcntl(descriptor.Get(), F_GETFL) & ~O_NONBLOCK);
  Stream stream(fdopen(descriptor.Get(), StreamMode(mode)));
  if (stream) descriptor.Release();
  return stream;
}

void SyncFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(AbsolutePath(path)).parent_path();
  const Descriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (descriptor) fsync(descriptor.Get());
}

class LocalDisk final : public Disk {
 public:
  std::unique_ptr<File> Open(const std::string& path, FileMode mode) override {
    Stream stream = OpenWithoutWaiting(path, mode);
    return stream ? std::make_unique<StreamFile>(std::move(stream)) : nullptr;
  }

  bool Rename(const std::string& from, const std::string& to) override {
    if (rename(from.c_str(), to.c_str()) != 0) return false;
    SyncFolderOf(to);
    return true;
  }

  bool Remove(const std::string& path) override { return unlink(path.c_str()) == 0; }

  bool CreateFolders(const std::string& path) override {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return IsFolder(path);
  }

  Descriptor OpenToLock(const std::string& path, FileMode mode, int& error) override {
    // Whoever may share the folder needs only to read the file to see the lock.
    constexpr mode_t kNewFileAccess = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    const int flags = mode == FileMode::kRead    ? O_RDONLY
                      : mode == FileMode::kWrite ? O_RDWR | O_CREAT | O_EXCL
                                                 : O_RDWR;
    Descriptor file(open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, kNewFileAccess));
    error = file ? 0 : errno;
    return file;
  }

  int Lock(const Descriptor& file) override { return flock(file.Get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno; }

  int ReadError(const std::string& path) override {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    return file ? 0 : errno;
  }
};

std::string UserName(uid_t user) {
  constexpr size_t kRoom = 4096;
  std::vector<char> room(kRoom);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(user, &entry, room.data(), room.size(), &found) == 0 && found) return found->pw_name;
  return std::to_string(user);
}

std::vector<std::string> SortedNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, Closer<closedir>> listing(opendir(folder.c_str()));
  if (!listing) return names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Whether `link` leads to or above a folder that was passed on the way to `folder`.
bool LeadsBack(const std::string& link, const std::string& folder) {
  std::string target = RealPath(link);
  if (!target.ends_with('/')) target += '/';
  for (std::filesystem::path passed = AbsolutePath(folder);; passed = passed.parent_path()) {
    if ((RealPath(passed) + '/').starts_with(target)) return true;
    if (!passed.has_relative_path()) return false;
  }
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

Disk& Disk::Native() {
  // Never destroyed: a detached thread may write to the log while the program exits.
  static Disk& disk = *new LocalDisk;
  return disk;
}

bool CanWriteIn(const std::string& folder, const std::string& name, int* error) {
  constexpr char kProbe[64] = "This file shows that the folder can be written. It is removed.\n";
  Disk& disk = Use<Disk>();
  const std::string path = DraftName(folder + "/" + name);
  errno = 0;
  const auto fail = [error] {
    if (error) *error = errno;
    return false;
  };
  std::unique_ptr<File> file = OpenDraft(path);
  if (!file) return fail();
  const bool written = file->Write(kProbe, sizeof kProbe) == sizeof kProbe && file->Sync();
  const int writeError = errno;
  const bool closed = file->Close();
  disk.Remove(path);
  if (written && closed) return true;
  if (!written) errno = writeError;
  return fail();
}

std::unique_ptr<File> OpenDraft(const std::string& draft) {
  Disk& disk = Use<Disk>();
  errno = 0;
  if (std::unique_ptr<File> file = disk.Open(draft, FileMode::kCreate)) return file;
  if (errno != EEXIST) return nullptr;
  // What has the name is this process's own: a draft left by a killed copy whose number it now has, or something put
  // there, as a link, which is removed itself and never written through.
  if (!disk.Remove(draft)) {
    errno = EEXIST;
    return nullptr;
  }
  errno = 0;
  return disk.Open(draft, FileMode::kCreate);
}

std::string DraftName(const std::string& name) { return name + "." + std::to_string(GetProcessId()) + ".tmp"; }

bool IsDraftName(const std::string& name, int& process) {
  constexpr std::string_view kEnd = ".tmp";
  if (!name.ends_with(kEnd)) return false;
  const std::string_view stem = std::string_view(name).substr(0, name.size() - kEnd.size());
  const size_t dot = stem.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view digits = stem.substr(dot + 1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
  return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() && process > 0;
}

bool CanAccess(const std::string& path, Access wanted) {
  return access(path.c_str(), wanted == Access::kRead ? R_OK : R_OK | W_OK) == 0 || IsFolder(path);
}

ReadRefusal WhyUnreadable(const std::string& path) {
  using Cause = ReadRefusal::Cause;
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && stat(path.c_str(), &status) != 0) {
    const std::string error = std::strerror(errno);
    std::error_code unread;
    return {Cause::kLinkToNothing, {}, error, std::filesystem::read_symlink(path, unread).string()};
  }
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return {Cause::kNotAFile, {}, {}};
  const int error = Use<Disk>().ReadError(path);
  if (error == 0) return {};
  if ((error != EACCES && error != EPERM) || stat(path.c_str(), &status) != 0) {
    return {Cause::kError, {}, std::strerror(error)};
  }
  if (status.st_uid != geteuid()) return {Cause::kAnotherUser, UserName(status.st_uid), std::strerror(error)};
  return {Cause::kPermissions, UserName(status.st_uid), std::strerror(error)};
}

std::string FileIdentity(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {};
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

Entry LookAt(const std::string& path) {
  using Kind = Entry::Kind;
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {};
  const Kind kind = S_ISREG(status.st_mode)   ? Kind::kFile
                    : S_ISDIR(status.st_mode) ? Kind::kFolder
                    : S_ISLNK(status.st_mode) ? Kind::kLink
                                              : Kind::kOther;
  return {kind, UserName(status.st_uid), status.st_uid != geteuid()};
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string FileStamp(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {};
  const auto text = [](const timespec& time) {
    return std::to_string(time.tv_sec) + "." + std::to_string(time.tv_nsec);
  };
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" + std::to_string(status.st_size) +
         ":" + text(status.st_mtim) + ":" + text(status.st_ctim);
}

std::vector<FolderEntry> ListFolder(const std::string& folder, bool withLinksToNothing) {
  std::vector<FolderEntry> entries;
  for (std::string& name : SortedNames(folder)) {
    const std::string path = folder + '/' + name;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) continue;
    if (S_ISLNK(status.st_mode)) {
      if (stat(path.c_str(), &status) != 0) {
        if (withLinksToNothing) entries.push_back({std::move(name), false});
        continue;
      }
      if (S_ISDIR(status.st_mode) && LeadsBack(path, folder)) continue;
    }
    const bool isFolder = S_ISDIR(status.st_mode);
    if (isFolder || S_ISREG(status.st_mode)) entries.push_back({std::move(name), isFolder});
  }
  return entries;
}

std::string MatchCase(const std::string& path) {
  if (Exists(path)) return path;
  std::string matched = path;
  for (size_t start = 0; start < matched.size();) {
    const size_t end = std::min(matched.find('/', start), matched.size());
    if (end > start && !Exists(matched.substr(0, end))) {
      const std::string wanted = matched.substr(start, end - start);
      const std::vector<std::string> names = SortedNames(start == 0 ? "." : matched.substr(0, start));
      const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return name.size() == wanted.size() && strcasecmp(name.c_str(), wanted.c_str()) == 0;
      });
      if (found == names.end()) break;
      matched.replace(start, wanted.size(), *found);
    }
    start = end + 1;
  }
  return matched;
}

}  // namespace host
