// The smallest game: it opens a window, tells on standard output what happens to it, and quits when it is closed.

#include <cstdio>
#include <utility>

#include "engine/core/files/settingsfile.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/datafolders.h"
#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/app/runner.h"
#include "engine/platform/device/devicestate.h"
#include "host/system/process.h"

namespace FH50 {
namespace {

bool modeIsNew = true;

bool Init(const char* /*commandLine*/) {
  TPlatform::Instance()->SetScreenMode(800, 600, false, true, 0);
  return true;
}

bool HandleEvent(const TEngineEvent& event) {
  if (event.type == EventType::kFullScreen) modeIsNew = true;
  if (event.type == EventType::kLeftDown) std::printf("click %d %d\n", event.x, event.y);
  if (event.type == EventType::kQuit) TPlatform::Quit(0);
  return true;
}

void DrawFrame() {
  TWindowManager::Instance()->Update();
  if (!std::exchange(modeIsNew, false)) return;
  std::printf("%s %dx%d\n", IsWindowed() ? "window" : "full screen", GetBackBufferSize().width,
              GetBackBufferSize().height);
}

}  // namespace
}  // namespace FH50

int main(int argc, char** argv) {
  using namespace FH50;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!HasRoomForItsFiles()) return 1;
  InitProgramPaths();
  LoadSettingsXml();
  const TGameCallbacks callbacks{
      .init = Init, .event = HandleEvent, .frame = DrawFrame, .shutdown = [] { std::puts("shutdown"); }};
  return RunApplication(host::JoinCommandLine(argc, argv).c_str(), callbacks, false);
}
