#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/platform/types.h"
#include "host/system/disk.h"

enum class FileMode {
  kWriteUser = 0,   ///< Creates or empties a file of the user's data folder.
  kReadUser = 1,    ///< Reads a file of the user's data folder.
  kReadAsset = 2,   ///< Reads a file below "assets/".
  kUpdateUser = 3,  ///< Reads and writes a file of the user's data folder.
};

/// One file. While it is not open it reads and writes nothing; it closes when it is destroyed.
class mtIFile {
 public:
  virtual ~mtIFile() = default;

  virtual bool Open(const TString& name, FileMode mode) = 0;
  virtual void Close() = 0;
  virtual size_t GetSize() = 0;
  /// Moves by `offset` bytes from the present position; answers whether it got there.
  virtual bool Seek(int offset) = 0;

  /// The content as text, up to its first NUL byte.
  virtual TString ReadAll() = 0;
  /// Returns the number of bytes read.
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual void WriteString(const TString& text) = 0;
  /// Returns the number of bytes written.
  virtual size_t Write(const void* buffer, size_t count) = 0;
};

std::shared_ptr<mtIFile> CreateFileObject();

/// Replaces a file of the user's data folder, wholly or not at all: on failure the old content stays, and `reason`, if
/// given, says why. It never writes over a folder, a pipe or a device. Where the name is a link that leads out of the
/// folder, as a player may link their save elsewhere, the file that it leads to is replaced and the link stays; a link
/// to another file of the folder is refused.
bool WriteWholeFile(const TString& text, const TString& name, TString* reason = nullptr);
/// The same for a file of the game's own bookkeeping, which nobody links elsewhere: a link in its place is replaced
/// itself, what it led to is left alone, and the log names it.
bool WriteOwnFile(const TString& text, const TString& name, TString* reason = nullptr);
/// Reads every byte of a file of the user's data folder. On failure `text` stays as it was.
bool ReadWholeFile(const TString& name, TString& text);
/// The text of a file below "assets/". One that is missing or empty gets a line in the log.
TString ReadAssetText(const TString& name);
bool FileExists(const TString& name, bool inUserFolder = false);
bool DeleteUserFile(const TString& name);
/// Gives a file of the user's data folder another name there, replacing any file of that name.
bool RenameUserFile(const TString& from, const TString& to);
/// Why a file of the user's data folder that is there cannot be read now.
host::ReadRefusal WhyUserFileIsUnreadable(const TString& name);
/// The size in bytes of a file of the user's data folder, its link followed; -1 when it cannot be opened.
int64_t UserFileSize(const TString& name);
/// What tells one state of a file of the user's data folder from another; empty when it is missing.
TString UserFileStamp(const TString& name);
/// What tells the file that a name of the user's data folder leads to, as IsSameUserFile compares it: the name spelt
/// plainly, and which file on the disk it is, empty where none is there.
struct UserFileIdentity {
  TString plainName;
  TString onDisk;
};
UserFileIdentity IdentifyUserFile(const TString& name);
/// Whether two names lead to one file of the user's data folder: spelt alike once "." and ".." are taken out and
/// capitals ignored, or, where both are there, one file on the disk, as a link or a second name of the
/// file makes it.
bool IsSameUserFile(const TString& a, const TString& b);
