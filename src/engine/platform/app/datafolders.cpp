#include "engine/platform/app/datafolders.h"

#include <string>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/platform/app/commandline.h"
#include "engine/platform/app/platformdata.h"
#include "host/system/disk.h"
#include "host/system/paths.h"

namespace FH50 {
namespace {

TString OrElse(const TString& folder, const TString& fallback) { return folder.HasText() ? folder : fallback; }

void DropTrailingSlash(TString& folder) {
  if (folder.EndsWith("/")) folder = folder.View().substr(0, folder.View().size() - 1);
}

void ObeyWorkingFolderOption() {
  std::optional<TString> rest = GetTextAfterOption("-wd=");
  if (!rest) return;
  const bool quoted = rest->StartsWith("\"");
  if (quoted) rest->Erase(0, 1);
  const TString folder = TakeToken(*rest, quoted ? "\"" : " ");
  LogFormat("Switching current directory to: %s", folder);
  host::SetWorkingFolder(folder.Str());
}

}  // namespace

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
  ObeyWorkingFolderOption();
  SetSetting("userdata", data.userDataDir);
  SetSetting("commondata", data.commonDataDir);
  SetSetting("workingdir", data.assetsRoot);
}

TString GetPublisherDataFolder(bool common, const TString& gameName) {
  TString folder = host::UserDataFolder();
  if (folder.IsEmpty()) return {};
  const TString publisher = GetSetting("publisher", "Quillmere");
  if (publisher.HasText()) folder += "/" + publisher;
  folder += "/" + gameName + (common ? "-common" : "");
  return host::Use<host::Disk>().CreateFolders(folder.Str()) ? folder + "/" : TString();
}

TString GetDesktopFolder() {
  const std::string folder = host::DesktopFolder();
  return folder.empty() ? folder : folder + "/";
}

}  // namespace FH50
