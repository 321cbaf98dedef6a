#pragma once

#include <cstdint>

#include "engine/core/base/string.h"

// Virtual file names. They ignore ASCII case and have "/" between folders:
//
//   gui/menu.png         a file under "assets" in the working folder, an entry of a pack there, or a memory file;
//                        a leading "assets/" is dropped
//   user:, common:,      a file in that folder; ".." cannot lead out of it
//   desktop:
//   ::path               an existing file by its path from the working folder
//   buffer:              a fresh file in memory
//
// Everything here may be called from any thread.

namespace FH50 {

/// Absolute paths, without a closing "/". Names under a folder that is left empty resolve to nothing.
struct TFileFolders {
  TString user;
  TString common;
  TString desktop;
};

void SetFileFolders(const TFileFolders& folders);
TFileFolders GetFileFolders();

/// Reads the exclusion list ("final.txt", or "glimmer.txt" for a Glimmer preview), then scans the assets folder and,
/// unless the setting "activex" is "1", the user and common folders. Memory files that are registered stay.
void BuildFileTable(bool glimmer = false);

/// Enters the files of a disk folder and its sub-folders under `prefix`. With an empty prefix they are named by their
/// disk path less a leading "assets/", and with "." from the folder itself; in those two cases the packs in the folder
/// itself are mounted first, so that loose files win.
void ScanAssetFolder(const TString& diskFolder, const TString& prefix);

/// Forgets every name and the exclusion list.
void ClearFileTable();

/// Where a name leads: a disk path, "@pack:offset,size" or "&address,size". Empty when it leads nowhere. Without
/// `mustExist`, a name in a data folder gives the path that the file would have.
TString ResolveFileName(const TString& name, bool mustExist = true);

/// Makes the folders above a disk path that is about to be written, provided it lies in the user or common folder.
void CreateFoldersFor(const TString& diskPath);

/// Takes back the names that were resolved for writing to a disk path, unless a file is there after all.
void ForgetMissingFile(const TString& diskPath);

/// Steps through the known names that begin with `prefix`, in order. Start with an empty `current`.
bool FindNextFile(const TString& prefix, TString& current, bool recursive);

/// Lets a block be read under a name; a null address removes the name. The block must outlive its use.
void AddMemoryFile(const TString& name, const void* address, uint32_t size);

/// Deletes a "user:" file or unregisters a memory file. Nothing else can be removed.
bool RemoveFile(const TString& name);

/// Moves a file within the data folders in one step, replacing any file of the new name.
bool RenameFile(const TString& from, const TString& to);

/// What tells one state of a file of the data folders from another (see `host::FileStamp`); empty when it is missing.
TString FileStamp(const TString& name);

/// The file on the disk that a name of the data folders leads to, links followed (see `host::FileIdentity`); empty
/// when it is missing or the name leads nowhere.
TString FileIdentity(const TString& name);

/// Adds the words of `text` to the exclusion list, or takes them off it. The word "-*" empties the list; the result
/// tells whether it occurred.
bool ParseFileExclusions(const TString& text, bool add);

/// Whether a lower-case name is off the exclusion list.
bool IsFileAllowed(const TString& name);

}  // namespace FH50
