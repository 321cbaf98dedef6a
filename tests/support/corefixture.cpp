#include "support/corefixture.h"

#include "framework/core/game.h"
#include "framework/core/gui/windowelement.h"
#include "framework/core/particles/particleeffectmanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/inputmanager.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/threadmanager.h"

namespace support {
namespace {

void CreateWindowServices() {
  CreateInputManager();
  gScreenFactory.Create();
  gWindowElementFactory.Create().RegisterWindowElements();
  gWindowManager.Create();
}

void TickWindows(int elapsedMs) {
  gKeyInputHandler->DispatchKeys();
  GetRootWindow()->GetSprite()->UpdateRecursive(elapsedMs);
  gWindowManager->Update(elapsedMs);
  gThreadManager->Update();
}

void DestroyWindowServices() {
  gWindowManager.Destroy();
  gWindowElementFactory.Destroy();
  gScreenFactory.Destroy();
  gParticleEffectManager.Destroy();
  mtCHOGCore::Destroy();
}

std::string Cell(TString text) {
  return "<Cell><Data>" + text.ReplaceAll("&", "&amp;").ReplaceAll("<", "&lt;").Str() + "</Data></Cell>";
}

}  // namespace

bool CoreFixture::StartCore() {
  return StartPlatform({.init = CreateWindowServices, .tick = TickWindows, .shutdown = DestroyWindowServices});
}

bool CoreFixture::StartGame(std::function<std::unique_ptr<mtCGame>()> createGame) {
  const auto init = [createGame] {
    CreateInputManager();
    gGame.Adopt(createGame());
    gGame->OnPostInit();
    gGame->Init();
  };
  const auto shutdown = [] {
    gGame->ReleaseGameObjects();
    gGame.Destroy();
  };
  return StartPlatform({.init = init, .tick = [](int elapsedMs) { gGame->Update(elapsedMs); }, .shutdown = shutdown});
}

void CoreFixture::WriteStrings(const std::map<std::string, std::string>& texts) {
  std::string rows;
  for (const auto& [label, text] : texts) rows += "<Row>" + Cell(label) + Cell(text) + "</Row>";
  WriteAsset("strings.xml", "<Workbook><Worksheet><Table>" + rows + "</Table></Worksheet></Workbook>");
}

mtCWindow* CoreFixture::LoadLayoutText(std::string_view text, bool modal) {
  constexpr const char* kFileName = "gui/fromText.txt";
  WriteAsset(kFileName, text);
  return LoadLayout(kFileName, modal, GetRootWindow());
}

void CoreFixture::HoverAt(const mtPoint& point) {
  MoveTo(point);
  RunFrame();
}

void CoreFixture::PressAt(const mtPoint& point) {
  HoverAt(point);
  PressButton();
  RunFrame();
}

void CoreFixture::ReleaseAt(const mtPoint& point) {
  HoverAt(point);
  ReleaseButton();
  RunFrame();
}

bool CoreFixture::IsWindowShown(const TString& windowName) {
  const mtCWindow* window = FindWindow(windowName);
  return window && window->IsVisibleInTree();
}

void CoreFixture::Drag(const mtPoint& from, const mtPoint& to) {
  PressAt(from);
  ReleaseAt(to);
}

void CoreFixture::ClickOn(const TString& windowName) {
  const mtCWindow* window = FindWindow(windowName);
  ASSERT_NE(window, nullptr) << "There is no window named " << windowName;
  ClickAt(window->GetScreenPosition());
}

void CoreFixture::TypeText(std::string_view text) {
  Type(text);
  RunFrame();
}

void CoreFixture::HitKey(host::Key key) {
  PressKey(key);
  RunFrame();
}

TString AsRead(const TString& text) { return TString(text).ReplaceAll("\u00A0", " ").ReplaceAll("\u200B", ""); }

}  // namespace support
