#include "engine/platform/app/platformdata.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/time/task.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/commandline.h"
#include "engine/platform/app/version.h"
#include "engine/platform/device/devicewindow.h"
#include "host/net/portallink.h"
#include "host/system/clock.h"
#include "host/system/folderlock.h"
#include "host/system/paths.h"
#include "host/system/singleinstance.h"

namespace FH50 {
namespace {

/// Two primes spread starts that lie close together over the C library's seeds.
void SeedLibraryGenerator() { std::srand(host::Use<host::Clock>().Milliseconds() * 8627 % 104729); }

}  // namespace

std::unique_ptr<TPlatformData> CreatePlatformData(const char* commandLine, bool allowMultiple) {
  SeedLibraryGenerator();
  std::unique_ptr<host::SingleInstance> claim;
  if (!allowMultiple) {
    const std::string program = host::ProgramPath();
    claim = host::SingleInstance::Claim(program);
    if (!claim) {
      // Whoever started it, perhaps with other folders, would otherwise see nothing at all.
      std::fprintf(stderr,
                   "%s is running already, so this copy ends and asks that one to come to the front. To run several "
                   "copies at once, start each with --multiple.\n",
                   program.c_str());
      return nullptr;
    }
  }
  return std::make_unique<TPlatformData>(commandLine, std::move(claim));
}

TPlatformData::TPlatformData(const char* commandLine, std::unique_ptr<host::SingleInstance> instanceClaim)
    : exePath(GetSetting("exepath")),
      programDir(GetSetting("programdir")),
      assetsRoot(programDir + "assets/"),
      userDataDir(programDir),
      commonDataDir(programDir),
      desktopDir(programDir),
      gameName(GetSetting("gamename", kDefaultApplicationName)),
      internalName(GetSetting("internalname", "FernhollowGame")),
      versionText(kProgramVersion),
      startTime(host::Use<host::Clock>().Milliseconds()),
      taskList(std::make_unique<TaskList>()),
      windowManager(std::make_unique<TWindowManager>()),
      assetManager(std::make_unique<TAssetManager>()),
      stringTable(std::make_unique<TStringTable>()),
      instanceClaim_(std::move(instanceClaim)) {
  SetCommandLine(commandLine);
}

void TPlatformData::Complain(const TString& complaint) {
  std::fprintf(stderr, "%s\n", complaint.CStr());
  startUpComplaints.push_back(complaint);
}

TPlatformData::~TPlatformData() {
  cursorTexture.reset();
  systemCursorTexture_.reset();
  DestroyDeviceWindow();
}

void TPlatformData::PublishBuildTag() const { SetSetting("buildtag", internalName); }

}  // namespace FH50
