#include "engine/platform/app/datafolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/platform/app/commandline.h"
#include "engine/platform/app/platformdata.h"
#include "host/system/disk.h"
#include "host/system/folderlock.h"
#include "host/system/paths.h"

namespace FH50 {
namespace {

TString OrElse(const TString& folder, const TString& fallback) { return folder.HasText() ? folder : fallback; }

void DropTrailingSlash(TString& folder) {
  if (folder.EndsWith("/")) folder = folder.View().substr(0, folder.View().size() - 1);
}

void ObeyWorkingFolderOption(TPlatformData& data) {
  std::optional<TString> rest = GetTextAfterOption("-wd=");
  if (!rest) return;
  const bool quoted = rest->StartsWith("\"");
  if (quoted) rest->Erase(0, 1);
  const TString folder = TakeToken(*rest, quoted ? "\"" : " ");
  LogFormat("Switching current directory to: %s", folder);
  if (!host::SetWorkingFolder(folder.Str())) {
    data.Complain(TStringFormat::Format("The folder of -wd=, %s, cannot be entered: the game runs in %s.", folder,
                                        host::WorkingFolder()));
  }
}

/// The longest name of a file that a save writes into the data folder. Each is written as a draft of that name first.
constexpr const char* kLongestSavedFileName = "globalvalues.dat";

enum class When { kAtTheStart, kBeforeAWrite };

/// On standard error, and in the log, which at the start is not open yet.
void Complain(TPlatformData& data, When when, const TString& complaint) {
  if (when == When::kAtTheStart) {
    data.Complain(complaint);
  } else {
    std::fprintf(stderr, "%s\n", complaint.CStr());
    LogFormat("ERROR: %s", complaint);
  }
}

/// In the log alone.
void Warn(TPlatformData& data, When when, const TString& warning) {
  if (when == When::kAtTheStart) {
    data.startUpWarnings.push_back(warning);
  } else {
    LogFormat("Warning: %s", warning);
  }
}

/// Locks the folder for this copy's run where it can, and says what keeps it from doing so. False when the folder is
/// to be left alone: another copy of the game, wherever it is installed, holds it, or what stands in the place of the
/// lock may hide one that does. Where the file system has no locks at all, the copy goes on without one.
bool TakeUserDataLock(TPlatformData& data, When when) {
  using Outcome = host::FolderLock::Outcome;
  std::string reason;
  switch (host::FolderLock::Take(data.userDataDir.Str(), data.userDataLock, &reason)) {
    case Outcome::kTaken:
      if (!reason.empty()) {
        Warn(data, when,
             TStringFormat::Format("The lock of the data folder %s, %s, %s.", data.userDataDir,
                                   host::FolderLock::kFileName, reason));
      }
      if (when == When::kBeforeAWrite) {
        LogFormat("The data folder %s is locked for this copy of the game now.", data.userDataDir);
      }
      break;
    case Outcome::kUnavailable:
      if (when == When::kAtTheStart) {
        Warn(data, when,
             TStringFormat::Format("The data folder %s cannot be locked against other copies of the game, as its %s "
                                   "%s; the lock is tried again before the first save.",
                                   data.userDataDir, host::FolderLock::kFileName, reason));
      }
      break;
    case Outcome::kUnsupported:
      data.userDataUnlockable = true;
      Warn(data, when,
           TStringFormat::Format("The data folder %s has no locks, so nothing keeps another copy of the game from "
                                 "writing there too: its %s %s.",
                                 data.userDataDir, host::FolderLock::kFileName, reason));
      break;
    case Outcome::kHeldByAnother:
      data.userDataInUse = true;
      Complain(data, when,
               TStringFormat::Format("Progress will not be kept: another copy of the game is using the folder %s, and "
                                     "this one leaves it alone.",
                                     data.wantedUserDataDir));
      break;
    case Outcome::kBlocked:
      data.userDataInUse = true;
      data.userDataLockBlocked = true;
      Complain(data, when,
               TStringFormat::Format("Progress will not be kept: the folder %s cannot be locked against other copies "
                                     "of the game, as its %s %s; this one takes it to be in use by another copy, and "
                                     "leaves it alone.",
                                     data.wantedUserDataDir, host::FolderLock::kFileName, reason));
      break;
  }
  return !data.userDataInUse;
}

/// The player is told by the game too, as it has no log to look in.
void CheckUserDataFolder(TPlatformData& data, const TString& gameName) {
  const TString wanted = PublisherDataFolderPath(false, gameName);
  data.wantedUserDataDir = wanted;
  if (wanted.IsEmpty()) {
    data.Complain("Progress will not be kept: there is no home folder to keep it in.");
  } else if (data.userDataDir.IsEmpty()) {
    data.Complain(TStringFormat::Format("Progress will not be kept: the folder %s cannot be made.", wanted));
  } else if (TakeUserDataLock(data, When::kAtTheStart)) {
    int error = 0;
    if (host::CanWriteIn(data.userDataDir.Str(), kLongestSavedFileName, &error)) return;
    data.userDataFull = error == ENOSPC || error == EDQUOT;
    if (data.userDataFull) {
      data.Complain(
          TStringFormat::Format("Progress cannot be saved in the folder %s for now: its disk has no room for "
                                "another file (%s). Each save tries again, and keeps it once there is room.",
                                wanted, std::strerror(error)));
    } else if (const host::Entry folder = host::LookAt(data.userDataDir.Str()); folder.isAnotherUsers) {
      data.Complain(
          TStringFormat::Format("Progress will not be kept: the folder %s cannot be written, as it belongs "
                                "to the user %s.",
                                wanted, folder.owner));
    } else {
      data.Complain(TStringFormat::Format("Progress will not be kept: the folder %s cannot be written.", wanted));
    }
  }
  data.userDataWritable = false;
}

}  // namespace

bool ClaimUserDataFolder(TPlatformData& data) {
  if (data.userDataInUse) return false;
  if (data.userDataUnlockable || data.userDataDir.IsEmpty()) return true;
  if (data.userDataLock) {
    if (data.userDataLock->IsAt(data.userDataDir.Str())) return true;
    // The write would make the folder again without the lock, and another copy could then take it and write there too.
    LogFormat(
        "The data folder %s no longer holds the lock of this copy of the game, as when it is moved or deleted; "
        "the lock is taken again.",
        data.userDataDir);
    host::Use<host::Disk>().CreateFolders(data.userDataDir.Str());
  }
  return TakeUserDataLock(data, When::kBeforeAWrite);
}

void InitProgramPaths() {
  const std::string program = host::ProgramPath();
  SetSetting("exepath", program);
  SetSetting("programdir", program.substr(0, program.rfind('/') + 1));
  SetSetting("startupdir", host::WorkingFolder());
}

void SetUpDataFolders(TPlatformData& data, const TString& gameName) {
  if (!data.embedded || IsPqMode()) {
    data.userDataDir = GetPublisherDataFolder(false, gameName);
    data.commonDataDir = OrElse(GetPublisherDataFolder(true, gameName), data.userDataDir);
    data.desktopDir = OrElse(GetDesktopFolder(), data.userDataDir);
  }
  DropTrailingSlash(data.userDataDir);
  DropTrailingSlash(data.commonDataDir);
  if (!data.embedded || IsPqMode()) {
    CheckUserDataFolder(data, gameName);
  } else {
    data.wantedUserDataDir = data.userDataDir;
  }
  ObeyWorkingFolderOption(data);
  SetSetting("userdata", data.userDataDir);
  SetSetting("commondata", data.commonDataDir);
  SetSetting("workingdir", data.assetsRoot);
}

TString PublisherDataFolderPath(bool common, const TString& gameName) {
  TString folder = host::UserDataFolder();
  if (folder.IsEmpty()) return {};
  const TString publisher = GetSetting("publisher", "Quillmere");
  if (publisher.HasText()) folder += "/" + publisher;
  return folder + "/" + gameName + (common ? "-common" : "");
}

TString GetPublisherDataFolder(bool common, const TString& gameName) {
  const TString folder = PublisherDataFolderPath(common, gameName);
  if (folder.IsEmpty()) return {};
  return host::Use<host::Disk>().CreateFolders(folder.Str()) ? folder + "/" : TString();
}

TString GetDesktopFolder() {
  const std::string folder = host::DesktopFolder();
  return folder.empty() ? folder : folder + "/";
}

}  // namespace FH50
