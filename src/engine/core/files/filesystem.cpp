#include "engine/core/files/filesystem.h"

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/base/settings/settings.h"
#include "engine/core/base/threads/mutex.h"
#include "engine/core/files/diskpath.h"
#include "engine/core/files/file.h"
#include "engine/core/files/flatfile.h"
#include "engine/core/files/memoryfile.h"
#include "host/system/disk.h"

namespace FH50 {
namespace {

constexpr uint32_t kExclusionFileLimit = 100000;
/// "assets" and the separator after it.
constexpr int kAssetsPrefixLength = 7;

struct FileSystem {
  TMutex mutex;
  TFileTable table;
  std::set<TString> exclusions;
  TFileFolders folders;
};

/// The file system, locked for a scope.
class LockedFileSystem {
 public:
  FileSystem* operator->() const { return &Shared(); }

 private:
  /// Never destroyed, since a detached thread may still open a file while the process ends.
  static FileSystem& Shared() {
    static FileSystem& fileSystem = *new FileSystem;
    return fileSystem;
  }

  TMutexLock lock_{Shared().mutex};
};

bool IsPackSource(const TString& source) { return source.CharAt(0) == TFlatFileMap::kSourceMark; }
bool IsMemorySource(const TString& source) { return source.CharAt(0) == TMemoryFile::kSourceMark; }
bool IsDiskSource(const TString& source) {
  return source.HasText() && !IsPackSource(source) && !IsMemorySource(source);
}

/// Keeps a path with an odd first character from being taken for another kind of source.
TString DiskSource(const TString& path) { return IsDiskSource(path) ? path : "./" + path; }

bool LeadsUpwards(const TString& relativePath) {
  return ("/" + relativePath + "/").ReplaceAll("\\", "/").Contains("/../");
}

bool HasAssetsPrefix(const TString& name) { return name.StartsWith("assets/") || name.StartsWith("assets\\"); }

/// Where a lower-case "user:", "common:" or "desktop:" name lies; nothing for any other name.
std::optional<TString> DataFolderPath(const TString& name) {
  const TFileFolders folders = GetFileFolders();
  TString rest = name;
  const TString prefix = TakeToken(rest, ":");
  const TString folder = prefix == "user"      ? folders.user
                         : prefix == "common"  ? folders.common
                         : prefix == "desktop" ? folders.desktop
                                               : TString();
  if (folder.IsEmpty() || prefix == name || LeadsUpwards(rest)) return std::nullopt;
  return MatchPathCase(folder + "/" + rest);
}

/// Of files whose names differ only in capitals, the table takes the one that a path is matched to (MatchPathCase):
/// the name in small letters where it is there, and otherwise the first in the folder's order. So a file is read,
/// written, renamed and removed as the same file, and the others are never touched under its name.
void EnterLooseFiles(const TString& diskFolder, const TString& prefix, TFileTable& table) {
  TFileFinder finder(diskFolder);
  bool isFolder = false;
  std::set<TString> entered;
  for (TString entry; finder.Next(entry, &isFolder);) {
    const TString lowered = entry.Lowered();
    const TString name = prefix + lowered;
    const TString path = diskFolder + "/" + entry;
    if (!IsFileAllowed(name)) continue;
    if (!isFolder) {
      if (!entered.insert(name).second && entry != lowered) continue;
      table[name] = DiskSource(path);
    } else if (lowered != ".svn" && lowered != ".cvs") {
      EnterLooseFiles(path, name + "/", table);
    }
  }
}

void ReadExclusionFile(const TString& name) {
  TFile file;
  if (!file.Open(name) || file.Length() >= kExclusionFileLimit) return;
  if (const std::optional<TBytes> bytes = file.ReadAll()) ParseFileExclusions(AsText(*bytes), true);
}

}  // namespace

void SetFileFolders(const TFileFolders& folders) { LockedFileSystem()->folders = folders; }

TFileFolders GetFileFolders() { return LockedFileSystem()->folders; }

void BuildFileTable(bool glimmer) {
  ReadExclusionFile(glimmer ? "::glimmer.txt" : "::final.txt");
  ScanAssetFolder("assets", "");
  if (GetSetting("activex") == "1") return;
  const TFileFolders folders = GetFileFolders();
  ScanAssetFolder(folders.user, "user:");
  ScanAssetFolder(folders.common, "common:");
}

void ScanAssetFolder(const TString& diskFolder, const TString& prefix) {
  if (diskFolder.IsEmpty()) return;
  TString stem = prefix == "." ? TString() : prefix;
  if (prefix.IsEmpty()) {
    stem = diskFolder + "/";
    if (HasAssetsPrefix(stem)) stem.Erase(0, kAssetsPrefixLength);
  }
  const LockedFileSystem fileSystem;
  const TString folder = MatchPathCase(diskFolder);
  if (prefix.IsEmpty() || prefix == ".") ScanFlatFiles(folder, fileSystem->table);
  EnterLooseFiles(folder, stem.Lowered(), fileSystem->table);
}

void ClearFileTable() {
  const LockedFileSystem fileSystem;
  fileSystem->table.clear();
  fileSystem->exclusions.clear();
}

TString ResolveFileName(const TString& name, bool mustExist) {
  const TString key = name.Lowered();
  const LockedFileSystem fileSystem;
  if (const auto known = fileSystem->table.find(key); known != fileSystem->table.end()) return known->second;

  if (key.StartsWith("::")) {
    const TString path = MatchPathCase(name.Substring(2));
    return path.HasText() && FileAccessible(path, TFileAccess::kRead) ? DiskSource(path) : TString();
  }
  if (mustExist && !IsFileAllowed(key)) return {};
  if (const std::optional<TString> path = DataFolderPath(key)) {
    if (mustExist && !FileAccessible(*path, TFileAccess::kReadWrite)) return {};
    return fileSystem->table[key] = DiskSource(*path);
  }
  return HasAssetsPrefix(key) ? ResolveFileName(name.Substring(kAssetsPrefixLength), mustExist) : TString();
}

void CreateFoldersFor(const TString& diskPath) {
  const TFileFolders folders = GetFileFolders();
  for (const TString& base : {folders.user, folders.common}) {
    if (base.IsEmpty() || !diskPath.StartsWith(base + "/")) continue;
    host::Use<host::Disk>().CreateFolders(std::string(diskPath.View().substr(0, diskPath.View().rfind('/'))));
    return;
  }
}

void ForgetMissingFile(const TString& diskPath) {
  const LockedFileSystem fileSystem;
  if (FileAccessible(diskPath, TFileAccess::kRead) && !host::IsFolder(diskPath.Str())) return;
  std::erase_if(fileSystem->table, [&](const auto& entry) { return entry.second.View() == diskPath.View(); });
}

bool FindNextFile(const TString& prefix, TString& current, bool recursive) {
  const TString lowered = prefix.Lowered();
  // The character after the prefix may be the separator that the prefix was written without.
  const size_t nameStart = lowered.ByteLength() + 1;
  const LockedFileSystem fileSystem;
  const TFileTable& table = fileSystem->table;
  auto entry = current.IsEmpty() ? table.lower_bound(lowered) : table.upper_bound(current);
  for (; entry != table.end() && entry->first.StartsWith(lowered); ++entry) {
    if (recursive || entry->first.View().find('/', nameStart) == std::string_view::npos) {
      current = entry->first;
      return true;
    }
  }
  return false;
}

void AddMemoryFile(const TString& name, const void* address, uint32_t size) {
  const LockedFileSystem fileSystem;
  if (address) {
    fileSystem->table[name.Lowered()] = TMemoryFile::SourceOf(address, size);
  } else {
    fileSystem->table.erase(name.Lowered());
  }
}

bool RemoveFile(const TString& name) {
  const LockedFileSystem fileSystem;
  const TString source = ResolveFileName(name);
  if (!IsMemorySource(source)) {
    const bool removable = IsDiskSource(source) && name.StartsWith("user:") && !name.Contains("..");
    if (!removable || !host::Use<host::Disk>().Remove(source.Str())) return false;
  }
  fileSystem->table.erase(name.Lowered());
  return true;
}

bool RenameFile(const TString& from, const TString& to) {
  const LockedFileSystem fileSystem;
  const std::optional<TString> fromPath = DataFolderPath(from.Lowered());
  const std::optional<TString> toPath = DataFolderPath(to.Lowered());
  if (!fromPath || !toPath) return false;
  CreateFoldersFor(*toPath);
  if (!host::Use<host::Disk>().Rename(fromPath->Str(), toPath->Str())) return false;
  fileSystem->table.erase(from.Lowered());
  fileSystem->table[to.Lowered()] = DiskSource(*toPath);
  return true;
}

TString FileStamp(const TString& name) {
  const std::optional<TString> path = DataFolderPath(name.Lowered());
  return path ? TString(host::FileStamp(path->Str())) : TString();
}

TString FileIdentity(const TString& name) {
  const std::optional<TString> path = DataFolderPath(name.Lowered());
  return path ? TString(host::FileIdentity(path->Str())) : TString();
}

bool ParseFileExclusions(const TString& text, bool add) {
  const LockedFileSystem fileSystem;
  bool cleared = false;
  std::istringstream words(text.Lowered().Str());
  for (std::string word; words >> word;) {
    if (word == "-*") {
      fileSystem->exclusions.clear();
      cleared = true;
    } else if (add) {
      fileSystem->exclusions.insert(word);
    } else {
      fileSystem->exclusions.erase(word);
    }
  }
  return cleared;
}

bool IsFileAllowed(const TString& name) { return !LockedFileSystem()->exclusions.contains(name); }

}  // namespace FH50
