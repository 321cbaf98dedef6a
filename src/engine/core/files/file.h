#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/base/bytereader.h"
#include "engine/core/base/string.h"
#include "engine/core/files/filedata.h"
#include "host/system/replacement.h"

namespace FH50 {

/// A file opened by its virtual name (see filesystem.h). Everything is safe to call on a closed handle, and nothing is
/// logged. A handle belongs to one thread at a time.
class TFile {
 public:
  /// Asset names are answered without touching the disk.
  static bool Exists(const TString& name);

  /// Closes first. New files can only be made under "user:", "common:" and "desktop:", and in the first two their
  /// folders are made with them. "buffer:" opens a fresh file in memory.
  bool Open(const TString& name, TFileMode mode = TFileMode::kRead);
  /// False when a write failed or what was written could not be stored.
  bool Close();
  bool IsOpen() const { return data_ != nullptr; }

  /// Returns the bytes read, fewer at the end of the file.
  uint32_t Read(void* buffer, uint32_t count);
  /// Returns the bytes written.
  uint32_t Write(const void* buffer, uint32_t count);
  /// Whether all of the bytes were written.
  bool WriteAll(TByteSpan bytes);
  /// The whole file from its start; nothing when it is closed or a read comes up short.
  std::optional<TBytes> ReadAll();
  void Unget();
  /// In a pack or in memory, a position outside the file becomes its end.
  void Seek(int32_t offset, TSeekOrigin origin);
  /// -1 when closed.
  int32_t Tell();
  uint32_t Length();
  /// True once a read has come up short; for a registered memory file, as soon as its last byte is read.
  bool AtEnd();

  /// The bytes of a "buffer:" file, not terminated; null for any other.
  const char* GetMemory();
  /// The bytes of a "buffer:" file.
  TString GetText();

 private:
  std::unique_ptr<TFileData> data_;
};

/// Null when the file cannot be opened.
std::unique_ptr<TFile> OpenFile(const TString& name, TFileMode mode = TFileMode::kRead);

/// Nothing when the file cannot be opened or read.
std::optional<TBytes> ReadWholeFile(const TString& name);
std::optional<TString> ReadTextFile(const TString& name);

/// Replaces a "user:", "common:" or "desktop:" file in one step, so that after a crash or on a full disk it holds
/// either the old bytes or the new. What it may replace follows one rule (see host::ReplacementPlace): never a folder,
/// a pipe or a device; a link in the name's place is followed out of the folder, or, for the game's own bookkeeping,
/// replaced itself and named in the log. False when the old bytes stay, and then `reason`, if given, says why.
bool WriteWholeFile(const TString& name, TByteSpan bytes, TString* reason = nullptr,
                    host::LinkRule rule = host::LinkRule::kFollowOutOfTheFolder);
/// The same for a file named by its path on the disk.
bool WriteDiskFile(const TString& path, TByteSpan bytes, TString* reason, host::LinkRule rule);
inline bool WriteWholeFile(const TString& name, const TString& text, TString* reason = nullptr) {
  return WriteWholeFile(name, AsBytes(text.View()), reason);
}

/// Removes from a disk folder the drafts that WriteWholeFile left when its process was killed. Those of a copy of the
/// game that still runs are its own, and stay; a draft whose writer's number now belongs to another program goes.
void RemoveStaleDrafts(const TString& folder);

}  // namespace FH50
