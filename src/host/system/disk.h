#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/system/descriptor.h"
#include "host/system/service.h"

namespace host {

enum class FileMode {
  kRead,    ///< An existing file.
  kWrite,   ///< Created or emptied.
  kAppend,  ///< Created if missing; every write goes to the end.
  kUpdate,  ///< An existing file, read and written.
  kCreate,  ///< Made new, and written: fails where anything has the name already, a link to nothing too.
};

enum class SeekFrom { kStart, kCurrent, kEnd };

/// An open, buffered file. Destroying it closes it; a writer that cares about its data calls `Close` instead. A write,
/// sync or close that fails leaves the system's reason in errno, as a full disk leaves ENOSPC.
class File {
 public:
  virtual ~File() = default;

  /// Both return the number of bytes transferred.
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* bytes, size_t count) = 0;
  /// Clears the end state. A position before the start is refused.
  virtual bool Seek(int64_t offset, SeekFrom origin) = 0;
  virtual int64_t Tell() = 0;
  /// Counts buffered writes too, and leaves the position alone.
  virtual int64_t Length() = 0;
  /// True once a read has come up short, not merely when the position equals the length.
  virtual bool AtEnd() = 0;
  /// Waits until everything written so far has reached the storage device.
  virtual bool Sync() = 0;
  /// False if any write since the file was opened was lost. No other call may follow.
  virtual bool Close() = 0;
};

/// The file operations that open or change something. Reach them with `Use<Disk>()`. Paths are UTF-8 with "/"
/// between components, and case counts (see `MatchCase`). Where the system refuses an open, a rename or a removal,
/// errno holds its reason.
class Disk {
 public:
  static Disk& Native();
  virtual ~Disk() = default;

  /// Null on failure. A folder never opens.
  virtual std::unique_ptr<File> Open(const std::string& path, FileMode mode) = 0;
  /// Replaces `to` in one step that survives a power cut, provided that `from` was synced.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  /// Deletes a file.
  virtual bool Remove(const std::string& path) = 0;
  /// Creates a folder and its missing parents. True when it exists afterwards.
  virtual bool CreateFolders(const std::string& path) = 0;

  /// A file that is to carry a lock, opened without waiting and without following a link in its place: `kWrite` makes
  /// it, and fails with EEXIST where something has that name already; `kUpdate` and `kRead` open what is there, and
  /// never make it. On failure the descriptor is invalid and `error` holds the system's error number.
  virtual Descriptor OpenToLock(const std::string& path, FileMode mode, int& error) = 0;
  /// Locks an open file against every other process that locks it, until the descriptor is closed; it never waits.
  /// 0, or the system's error number: EWOULDBLOCK while another process holds the lock.
  virtual int Lock(const Descriptor& file) = 0;
  /// 0 when the file at the path opens for reading now, and else the system's error number for that open.
  virtual int ReadError(const std::string& path) = 0;
};

/// Why a file that exists cannot be read by this process.
struct ReadRefusal {
  enum class Cause {
    kNone,           ///< It can be read.
    kAnotherUser,    ///< Its permissions refuse this process, and it belongs to another user, `owner`.
    kPermissions,    ///< Its permissions refuse this process, although it belongs to this process's user.
    kNotAFile,       ///< A folder, a pipe or a device has its name.
    kLinkToNothing,  ///< A link that leads to `target`, which cannot be reached, as on a drive that is not there.
    kError,          ///< Another error, which `error` gives in the system's words.
  };
  Cause cause = Cause::kNone;
  std::string owner;  ///< The owner's user name, or the number where it has none.
  std::string error;
  std::string target;
};
ReadRefusal WhyUnreadable(const std::string& path);

/// What tells one file from another, however it is written or renamed: the same for every name of it, and another for
/// a file made in its place. Empty when nothing is there.
std::string FileIdentity(const std::string& path);

/// What stands at a path, a link not followed.
struct Entry {
  enum class Kind { kMissing, kFile, kFolder, kLink, kOther };
  Kind kind = Kind::kMissing;
  std::string owner;            ///< The owner's user name, or the number where it has none.
  bool isAnotherUsers = false;  ///< It belongs to a user other than this process's.
};
Entry LookAt(const std::string& path);

/// Whether a small file can be written to the folder and synced, which a full disk refuses. It is removed again, and
/// its name is that of a draft of `name` (see `IsDraftName`): give the longest name that will be written there, so that
/// a path too long for it fails here. On failure `error`, if given, holds the system's error number, or 0 where it is
/// not known.
bool CanWriteIn(const std::string& folder, const std::string& name = "writable", int* error = nullptr);

/// Whether a name is that of a draft: "name.<process id>.tmp", which is written and then renamed over "name".
/// `process` is its writer's id.
bool IsDraftName(const std::string& name, int& process);
std::string DraftName(const std::string& name);
/// Makes the draft new, so that nothing in its place, a link above all, is written through: what has its name is
/// removed itself, once, and a second try made. Null on failure, with the system's reason in errno.
std::unique_ptr<File> OpenDraft(const std::string& draft);

enum class Access { kRead, kReadWrite };

/// Whether the path exists and grants the access. A folder passes whenever it exists.
bool CanAccess(const std::string& path, Access access);
bool IsFolder(const std::string& path);
/// What tells one state of the file at the path from another: it changes when the file is written, replaced, renamed
/// or given other permissions. Empty when nothing is there. A link is not followed.
std::string FileStamp(const std::string& path);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

/// The files and folders in `folder`, sorted by the bytes of their names; empty when it cannot be read. Links are
/// followed, except those that lead back to `folder` or above it, so that a recursive walk ends. A link that leads to
/// nothing is left out, or, with `withLinksToNothing`, listed as a file.
std::vector<FolderEntry> ListFolder(const std::string& folder, bool withLinksToNothing = false);

/// The path as the disk spells it: each component that does not exist as written is replaced by the first entry that
/// differs only in ASCII case. From the first component that has no match, the rest stays as written.
std::string MatchCase(const std::string& path);

}  // namespace host
