#include "engine/platform/app/runner.h"

#include <google/protobuf/stubs/common.h>

#include <cstdint>
#include <cstdio>
#include <utility>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/diskpath.h"
#include "engine/core/files/settingsfile.h"
#include "engine/core/net/simplehttp.h"
#include "engine/core/render/renderer.h"
#include "engine/core/script/scriptwatch.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/commandline.h"
#include "engine/platform/app/datafolders.h"
#include "engine/platform/app/enginecallbacks.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/app/unexpectedend.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/devicewindow.h"
#include "engine/platform/device/mainloop.h"
#include "engine/platform/gamestate/dllgamestate.h"
#include "engine/platform/gamestate/gamestate.h"
#include "engine/platform/gamestate/portalharness.h"
#include "host/net/portallink.h"
#include "host/system/disk.h"
#include "host/system/heap.h"
#include "host/system/paths.h"
#include "host/system/process.h"
#include "host/system/sharedlibrary.h"
#include "host/system/signals.h"

namespace FH50 {
namespace {

constexpr int kExitNoPortalHost = -1;
constexpr int kExitNoAssets = 1;
constexpr int kExitTooFewFiles = 1;
/// Files that the game may need open at once: its log, its lock, a save and its draft, packs, streamed sounds and
/// movies, and what the display connection and the drivers of graphics and sound hold. A run in a window at the main
/// menu holds about ten without a sound card.
constexpr int64_t kOpenFilesNeeded = 64;

}  // namespace

bool HasRoomForItsFiles() {
  // A save that a limit of the file size stops is a save that failed, and the game goes on.
  host::FailWritesBeyondTheFileSizeLimit();
  // Standard error or output piped to a program that has ended must not end the game; its lines are lost quietly.
  host::FailWritesToAPipeWithoutAReader();
  const int64_t limit = host::RaiseOpenFileLimit(kOpenFilesNeeded);
  if (limit >= kOpenFilesNeeded) return true;
  std::fprintf(stderr,
               "The game cannot start: this process may have only %lld files open at once, and the game needs %lld. "
               "Raise the limit (as with ulimit -n %lld), then start the game again.\n",
               static_cast<long long>(limit), static_cast<long long>(kOpenFilesNeeded),
               static_cast<long long>(kOpenFilesNeeded));
  return false;
}

namespace {

/// Lets a test harness that lies beside the program replace the command line.
const char* RunTestHook(const char* commandLine) {
  // The library stays loaded, because the new text may be its own.
  static std::unique_ptr<host::SharedLibrary> harness;
  const std::string program = host::ProgramPath();
  if (program.empty()) return commandLine;
  harness = host::SharedLibrary::Load(program.substr(0, program.rfind('/')) + "/qmHarness.dll");
  if (const auto hook = harness ? harness->Find<void(const char**)>("TestHook") : nullptr) hook(&commandLine);
  return commandLine;
}

/// False when the command line names a host that is not there.
bool ConnectToPortalHost(TPlatformData& data) {
  if (const std::optional<TString> socket = GetOptionValue("-wnd=")) {
    data.hostWindow = host::PortalLink::Open(socket->ToUnsigned(0, 16));
    if (!data.hostWindow) {
      data.Complain(
          TStringFormat::Format("-wnd=%s names no portal host that can be reached, so the game ends.", *socket));
      return false;
    }
  }
  data.axTest = HasOption("--axtest");
  data.embedded = data.hostWindow || data.axTest;
  if (data.hostWindow) SetSetting("activex", "1");
  return true;
}

bool FindAssets() {
  if (!host::ListFolder("assets").empty()) return true;
  std::fprintf(stderr, "The game's content is missing: there is no assets/settings.xml in %s.\n",
               host::WorkingFolder().c_str());
  return false;
}

void ApplyCommandLine(const TPlatformData& data) {
  SetSetting("installkey", ShortPathOf(data.programDir));
  if (const std::optional<TString> rest = GetTextAfterOption("--cheat")) {
    TString code = rest->Substring(1);  // Past the separator.
    SetSetting("cheatcode", TakeToken(code, " "));
  }
  ApplyCommandLineSettings();
}

void StartGameState(const TPlatformData& data) {
  if (IsPqMode()) InstallMsnHarness();
  LoadGameStateModules();
  TGameState::SetState("cmdline", GetCommandLine());
  TGameState::SetState("commondatadir", data.commonDataDir);
  TGameState::SetState("userdatadir", data.userDataDir);
}

/// Starts the log, unless the game is embedded, and writes into it what went wrong before. The log of another copy
/// that uses the same folder is left to it.
void OpenLog(const TPlatformData& data) {
  if ((!data.embedded || IsPqMode()) && data.GetUserDataFolder().HasText() && !data.userDataInUse) {
    SetLogFile(data.GetUserDataFolder().CStr());
  }
  for (const TString& complaint : data.startUpComplaints) LogFormat("ERROR: %s", complaint);
  for (const TString& warning : data.startUpWarnings) LogFormat("Warning: %s", warning);
}

void BuildEngine(std::unique_ptr<TPlatformData> ownedData) {
  TPlatformData& data = *ownedData;
  if (HasOption("-msn")) InstallMsnHarness();
  if (HasOption("-zylom")) InstallZylomHarness();
  if (HasOption("-aol")) InstallAolHarness();
  OpenLog(data);
  ReportUnexpectedEnds();
  ReportBadSettingsXml();

  new TPlatform(std::move(ownedData));  // The singleton, until DestroyPlatform.
  if (data.axTest) SetSetting("activex", "1");
  TRenderer::Instance();
  data.soundManager = std::make_unique<TSoundManager>();
  ApplyCommandLine(data);
  StartGameState(data);

  SetDeviceCallbacks(MakeEngineCallbacks(data));
  SetCursorSettings(true, true);
  if (!GetSettingBool("nooshotkey")) SetShortcutKeySettings(true, true);
}

}  // namespace

bool TApplication::Start(const char* commandLine, const TGameCallbacks& callbacks, bool allowMultiple) {
  // The first part of SDL to start puts in place what acts on the signals that end the game; until then they wait.
  const host::TerminationSignalHold hold;
  host::TuneHeap();
  exitCode_ = 0;
  if (!HasRoomForItsFiles()) {
    exitCode_ = kExitTooFewFiles;
    return false;
  }
  const TString line = RunTestHook(commandLine);
  std::unique_ptr<TPlatformData> data =
      CreatePlatformData(line.CStr(), allowMultiple || line.Contains("-wnd=") || line.Contains("--multiple"));
  if (!data) return false;
  data->callbacks = callbacks;
  if (!ConnectToPortalHost(*data)) {
    exitCode_ = kExitNoPortalHost;
    // The game ends before it is embedded, and so it keeps its log where it would without a host.
    SetUpDataFolders(*data, data->GetGameName());
    OpenLog(*data);
    return false;
  }
  SetUpDataFolders(*data, data->GetGameName());
  if (!FindAssets()) {
    exitCode_ = kExitNoAssets;
    return false;
  }
  scriptWatch_ = std::make_unique<TScriptWatch>();
  BuildEngine(std::move(data));
  engineBuilt_ = true;

  if (callbacks.init && !callbacks.init(GetCommandLine().CStr())) {
    LogMessage("qmInit returned FALSE: going to immediate shutdown.");
    return false;
  }
  TRenderer& renderer = TRenderer::Instance();
  renderer.PushViewport(renderer.GetViewport());
  running_ = EnterMainLoop() == DeviceResult::kOk;
  return running_;
}

bool TApplication::RunFrame() {
  running_ = running_ && RunMainLoopFrame();
  return running_;
}

int TApplication::Finish() {
  host::NoteOrderlyEnd();
  running_ = false;
  if (!std::exchange(engineBuilt_, false)) {
    scriptWatch_.reset();
    return exitCode_;
  }

  if (const auto& shutdown = TPlatform::Instance()->GetData()->callbacks.shutdown) shutdown();
  TWindowManager::Instance()->Shutdown();
  TGameState::Destroy();
  // A transfer still running may write its answer through the file system and the log, which the platform owns.
  WaitForAbandonedRequests();
  // Said while this copy still holds the data folder, where another copy may keep its log once the lock is gone.
  LogFormat("The game ends with exit code %d.", GetExitCode());
  DestroyPlatform();
  // And any that the platform abandoned as it went.
  WaitForAbandonedRequests();
  ResetHarness();
  exitCode_ = GetExitCode();
  DestroyDeviceFramework();
  scriptWatch_.reset();
  return exitCode_;
}

TApplication::TApplication() = default;

TApplication::~TApplication() { Finish(); }

int RunApplication(const char* commandLine, const TGameCallbacks& callbacks, bool allowMultiple) {
  TApplication application;
  for (bool running = application.Start(commandLine, callbacks, allowMultiple); running;) {
    running = application.RunFrame();
  }
  const int exitCode = application.Finish();
  google::protobuf::ShutdownProtobufLibrary();
  return exitCode;
}

}  // namespace FH50
