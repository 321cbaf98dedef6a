#include "engine/core/files/diskpath.h"

#include <algorithm>
#include <string>

#include "engine/core/base/widetext.h"
#include "host/system/disk.h"
#include "host/system/paths.h"

namespace FH50 {

bool FileAccessible(const TString& path, TFileAccess access) {
  return host::CanAccess(path.Str(), access == TFileAccess::kRead ? host::Access::kRead : host::Access::kReadWrite);
}

TString MatchPathCase(const TString& path) {
  // A backslash is an ordinary character here, so a path that exists as written is left alone.
  if (FileAccessible(path, TFileAccess::kRead)) return path;
  std::string slashed = path.Str();
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return host::MatchCase(slashed);
}

TString GetFullPath(const TString& path) { return path.IsEmpty() ? "" : host::AbsolutePath(path.Str()); }

TString FullPathFromWide(const char16_t* path) { return GetFullPath(WideToUtf8(path)); }

TString ShortPathOf(const TString& path) {
  const TString real = host::RealPath(path.Str());
  return real.HasText() ? real : GetFullPath(path);
}

void TFileFinder::Start(const TString& folder) {
  entries_.clear();
  next_ = 0;
  if (folder.IsEmpty()) return;
  for (const host::FolderEntry& entry : host::ListFolder(MatchPathCase(folder).Str())) {
    entries_.push_back({entry.name, entry.isFolder});
  }
}

bool TFileFinder::Next(TString& name, bool* isDirectory) {
  while (next_ < entries_.size()) {
    const Entry& entry = entries_[next_++];
    if (entry.isDirectory && !isDirectory) continue;
    name = entry.name;
    if (isDirectory) *isDirectory = entry.isDirectory;
    return true;
  }
  return false;
}

}  // namespace FH50
