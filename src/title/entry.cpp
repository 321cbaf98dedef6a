#include "title/entry.h"

#include "engine/core/base/settings/settings.h"
#include "engine/core/files/settingsfile.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/datafolders.h"
#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/app/runner.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/lifecycle.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/input/rawinputmanager.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/test/testinputmanager.h"
#include "title/game.h"
#include "title/score/profilesaveddata.h"
#include "title/updatetimer.h"

namespace {

using FH50::EventType;
using FH50::TEngineEvent;
using FH50::TPlatform;

constexpr float kMillisecondsPerSecond = 1000.0f;

Service<mtUpdateTimerQM> gUpdateTimer;

void CreateGame() {
  if (!gGame) gGame.Create<CGameSpecificGame>();
}

bool OnGameInit(const char* /*commandLine*/) {
  FH50::SetSetting("windowtitle", TPlatform::Instance()->GetStringTable()->GetString("windowtitle"));
  CreateProfileSavedData();
  StartUpFramework();
  gUpdateTimer.Create();
  CreateGame();
  PostInitFramework();
  return true;
}

void SetGameActive(bool active) {
  // The button may well be let go over another program.
  if (!active) gWindowManager->ReleaseCapture();
  GetRootWindow()->GetSprite()->SetActiveRecursive(active);
  gUpdateTimer->SetPaused(!active);
}

void DispatchGameEvent(const TEngineEvent& event) {
  switch (event.type) {
    case EventType::kQuit: mtCHOGCore::Instance().RequestQuit("it was asked to end"); break;
    case EventType::kFullScreen: gDisplayController->OnFullScreenChanged(event.param != 0); break;
    case EventType::kActivate: SetGameActive(event.param == 1); break;
    default: gRawInputManager->HandleEngineEvent(event); break;
  }
  // A close from the task bar, or at logout, comes without the focus, and a paused timer would never act on it.
  if (gUpdateTimer->IsPaused() && mtCHOGCore::Instance().IsQuitRequested()) TPlatform::Quit(0);
}

bool OnGameEvent(const TEngineEvent& event) {
  gTestInputManager->RecordEvent(event);
  DispatchGameEvent(event);
  return true;
}

/// Replays one recorded event at most, so that a recording cannot flood a frame.
void OnGamePoll(float /*elapsedSeconds*/) {
  if (!gTestInputManager->HasDueEvent()) return;
  TEngineEvent event;
  gTestInputManager->NextEvent(event);
  DispatchGameEvent(event);
}

void OnGameFrame() {
  if (gUpdateTimer->IsPaused()) return;
  FH50::TWindowManager& engineWindows = *FH50::TWindowManager::Instance();
  engineWindows.Update();  // Runs the tasks, and so the update timer.
  if (const uint32_t stepMs = gUpdateTimer->GetLastStep(); stepMs != 0) {
    engineWindows.TimedUpdate(static_cast<float>(stepMs) / kMillisecondsPerSecond);
  }
  gGame->Draw();
}

void OnGameShutdown() {
  gUpdateTimer.Destroy();
  ShutDownFramework();
}

}  // namespace

int RunGame(const char* commandLine) {
  constexpr int kExitTooFewFiles = 1;
  if (!FH50::HasRoomForItsFiles()) return kExitTooFewFiles;
  FH50::InitProgramPaths();
  FH50::LoadSettingsXml();
  SetGameIdentity();
  return FH50::RunApplication(commandLine, GetGameCallbacks(), /*allowMultiple=*/false);
}

void SetGameIdentity() {
  FH50::SetSetting("gamename", "Trail Warden 2");
  FH50::SetSetting("publisher", "brightKite");
}

FH50::TGameCallbacks GetGameCallbacks() {
  return {
      .init = OnGameInit, .event = OnGameEvent, .frame = OnGameFrame, .poll = OnGamePoll, .shutdown = OnGameShutdown};
}
