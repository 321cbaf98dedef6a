#include "framework/platform/files/filelistwin.h"

#include "engine/core/files/diskpath.h"
#include "engine/core/files/filesystem.h"
#include "host/system/disk.h"

void mtCFileListWin::List(const TString& folder, const TString& filter, bool recursive) {
  FH50::TFileFinder finder(FH50::MatchPathCase("assets/" + folder));
  TString name;
  bool isFolder = false;
  while (finder.Next(name, &isFolder)) {
    if (isFolder && name == ".svn") continue;
    const TString path = folder + "/" + name;
    if (path.Contains(filter)) entries_.push_back({folder, name, isFolder});
    if (isFolder && recursive) List(path, filter, recursive);
  }
}

std::shared_ptr<mtIFileList> CreateFileList() { return std::make_shared<mtCFileListWin>(); }

std::vector<TString> ListUserFiles() {
  std::vector<TString> names;
  const TString folder = FH50::GetFileFolders().user;
  if (folder.IsEmpty()) return names;
  for (const host::FolderEntry& entry : host::ListFolder(FH50::MatchPathCase(folder).Str(), true)) {
    if (!entry.isFolder) names.push_back(entry.name);
  }
  return names;
}
