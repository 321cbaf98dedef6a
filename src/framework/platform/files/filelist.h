#pragma once

#include <memory>
#include <vector>

#include "framework/platform/types.h"

struct FileListEntry {
  TString folder;  ///< Relative to "assets/", spelt as the caller did.
  TString name;
  bool isFolder = false;
};

/// Lists folders below "assets/" on the disk. Files inside packs are not seen.
class mtIFileList {
 public:
  virtual ~mtIFileList() = default;

  /// Adds the folder's entries, sorted by name, to those of earlier calls; a sub-folder's entries follow it directly.
  /// A filter that is not empty keeps only the entries whose path contains it, but never stops the descent.
  virtual void List(const TString& folder, const TString& filter, bool recursive) = 0;

  const std::vector<FileListEntry>& GetEntries() const { return entries_; }

 protected:
  std::vector<FileListEntry> entries_;
};

std::shared_ptr<mtIFileList> CreateFileList();

/// The names of the files in the user's data folder, links that lead to nothing included.
std::vector<TString> ListUserFiles();
