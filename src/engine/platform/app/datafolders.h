#pragma once

#include "engine/core/base/string.h"

namespace FH50 {

class TPlatformData;

/// Stores the settings "exepath", "programdir" and "startupdir".
void InitProgramPaths();

/// Chooses and creates the data folders, checks that the user's can be written, obeys "-wd=" and stores the settings
/// "userdata", "commondata" and "workingdir". What fails is said through TPlatformData::Complain.
void SetUpDataFolders(TPlatformData& data, const TString& gameName);

/// Whether this copy may write into the user's data folder. A copy that could not make the lock at the start, or whose
/// lock is no longer the folder's (the folder was moved or deleted), tries again, so that it holds the lock before it
/// writes, or, when another copy holds it by now or something that cannot carry it stands in its place, leaves the
/// folder alone from then on. Where the file system has no locks, it writes without one.
bool ClaimUserDataFolder(TPlatformData& data);

/// Where the game's folder among the user's data belongs, without a trailing slash; empty without a home folder.
TString PublisherDataFolderPath(bool common, const TString& gameName);

/// Creates the game's folder among the user's data, below the folder of the setting "publisher", and returns it with a
/// trailing slash; empty on failure. The common folder is a sibling that belongs to the same user: anyone who could
/// write to it could plant a module.
TString GetPublisherDataFolder(bool common, const TString& gameName);

/// With a trailing slash; empty when the user has no desktop.
TString GetDesktopFolder();

}  // namespace FH50
