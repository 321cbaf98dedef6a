#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/base/string.h"

// Paths on the disk, as opposed to virtual names.

namespace FH50 {

enum class TFileAccess { kRead = 4, kReadWrite = 6 };

/// Whether the path exists and grants that access. A folder only has to exist.
bool FileAccessible(const TString& path, TFileAccess access);

/// The path as the disk spells it: each component is matched ignoring ASCII case, an exact match first. Components
/// that do not exist are kept as written, and backslashes become "/".
TString MatchPathCase(const TString& path);

/// The absolute form of a path, which need not exist. Empty on failure.
TString GetFullPath(const TString& path);
TString FullPathFromWide(const char16_t* path);

/// The one spelling that all names of a file share: absolute, with links resolved. The full path if it does not exist.
TString ShortPathOf(const TString& path);

/// Lists a disk folder, without "." and "..". A folder that does not exist is empty.
class TFileFinder {
 public:
  explicit TFileFinder(const TString& folder) { Start(folder); }

  void Start(const TString& folder);
  /// False after the last entry. Sub-folders are skipped unless `isDirectory` is given.
  bool Next(TString& name, bool* isDirectory = nullptr);

 private:
  struct Entry {
    TString name;
    bool isDirectory;
  };

  std::vector<Entry> entries_;
  size_t next_ = 0;
};

}  // namespace FH50
