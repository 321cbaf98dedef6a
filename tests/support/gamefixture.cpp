#include "support/gamefixture.h"

#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "support/fakewindowsystem.h"
#include "title/entry.h"

namespace support {
namespace {

constexpr const char* kMainMenu = "MainMenuWindow";
/// The engine ignores the mouse buttons for a moment after its window has come up.
constexpr int kActivationMs = 500;

}  // namespace

GameFixture::GameFixture() {
  std::filesystem::remove_all(WorkingFolder() / "assets");  // No plain stand-in may hide a missing file.
  UseAssets(SourcePath("assets"));
  Desktop().SetDesktopSize({1024, 768});
}

void GameFixture::UseInstalledContent() {
  std::filesystem::remove_all(WorkingFolder() / "assets");
  UseAssets(BuildPath("installed/assets"));
}

bool GameFixture::Launch(const std::string& commandLine) {
  SetGameIdentity();
  return Start({.commandLine = commandLine, .callbacks = GetGameCallbacks()});
}

bool GameFixture::SkipSplash() {
  const auto tapUnlessThere = [this] {
    if (FindWindow(kMainMenu)) return true;
    ClickAt({});
    return false;
  };
  Wait(kActivationMs);
  return WaitUntil(tapUnlessThere) && WaitForWindow(kMainMenu) && RunFrame();
}

bool GameFixture::LaunchAsPlayer() {
  if (!Launch()) return false;
  if (gProfileManager->CountProfiles() == 0) gProfileManager->CreateProfileAsync(kPlayerName, true, false);
  return SkipSplash();
}

bool GameFixture::Restart() {
  Stop();
  return Launch() && SkipSplash();
}

void GameFixture::CreatePlayer(std::string_view name) {
  TypeText(name);
  RunFrame();
  ClickOn("NewPlayerOkButton");
}

bool GameFixture::GoToScene(const TString& name) {
  CloseWindowNamed(kMainMenu, true);
  mtCHOGCore::Instance().GoToScene(name);
  return WaitForScene(name);
}

bool GameFixture::SkipIntro() {
  return WaitUntil([this] {
    for (const char* button : {"MoviePanelSkipMovieButton", "ConversatoinPanleDoneButton"}) {
      if (!FindWindow(button)) continue;
      ClickOn(button);
      return false;
    }
    return true;
  });
}

bool GameFixture::WaitForWindow(const TString& name) {
  return WaitUntil([&name] { return IsWindowShown(name) && IsScreenClear(); });
}

}  // namespace support
