#include "engine/platform/app/platform.h"

#include <cstring>
#include <string>
#include <utility>

#include "engine/core/assets/loader.h"
#include "engine/core/base/format.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/time/task.h"
#include "engine/core/render/renderer.h"
#include "engine/core/text/minivecdraw.h"
#include "engine/core/textures/texture.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/commandline.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/gamestate/portalharness.h"
#include "host/system/clock.h"
#include "host/system/machine.h"
#include "host/system/process.h"
#include "host/window/windowsystem.h"

namespace FH50 {
namespace {

constexpr std::pair<int32_t, const char*> kKeyNames[] = {
    {kKeyEnter, "Enter"},
    {kKeyEscape, "Escape"},
    {kKeyTab, "Tab"},
    {kKeyBackspace, "Backspace"},
    {kKeyUp, "Up"},
    {kKeyDown, "Down"},
    {kKeyLeft, "Left"},
    {kKeyRight, "Right"},
    {kKeyPaste, "Paste"},
    {kKeyPageUp, "PageUp"},
    {kKeyPageDown, "PageDown"},
    {kKeyShift, "ShiftKey"},
    {kKeyControl, "ControlKey"},
    {kKeyAlt, "AltKey"},
    {kKeyDelete, "Delete"},
};

/// Empty for anything that is not a web address. The desktop would open that too, be it a local file or a program.
TString ToWebAddress(const TString& text) {
  const TString lowered = text.Lowered();
  if (lowered.StartsWith("www.")) return "http://" + text;
  return lowered.StartsWith("http://") || lowered.StartsWith("https://") ? text : TString();
}

}  // namespace

uint32_t TPlatform::GetTimer() const {
  const uint32_t now = host::Use<host::Clock>().Milliseconds();
  return now - data_->startTime - GetHostWaitTotal(now);
}

void TPlatform::Sleep(uint32_t milliseconds) { host::Use<host::Clock>().Sleep(milliseconds); }

TString TPlatform::FormatLocalTime(const TString& pattern) { return host::FormatLocalTime(pattern.Str()); }

void TPlatform::Quit(int32_t exitCode) { host::Use<host::WindowSystem>().PostQuit(exitCode); }

bool TPlatform::OpenUrl(const TString& address) const {
  const std::string webAddress = ToWebAddress(address).Str();
  if (webAddress.empty()) {
    LogFormat("TPlatform::OpenUrl: '%s' is not a web address, so it is not opened", address);
    return false;
  }
  host::Launcher& launcher = host::Use<host::Launcher>();
  const std::optional<TString> browser = GetOptionValue("-host=");
  const bool started =
      browser && data_->embedded ? launcher.Start(browser->Str(), {webAddress}) : launcher.OpenInBrowser(webAddress);
  if (!started) LogFormat("ERROR: TPlatform::OpenUrl: no browser could be started for %s", webAddress);
  return started;
}

bool TPlatform::StringToClipboard(const TString& text) {
  return host::Use<host::WindowSystem>().SetClipboardText(text.Str());
}

TString TPlatform::GetClipboardText() { return host::Use<host::WindowSystem>().ClipboardText(); }

void TPlatform::SetCursor(std::shared_ptr<TTexture> texture, int32_t hotSpotX, int32_t hotSpotY) {
  if (texture && texture->GetLoadState() == TLoadState::kNotLoaded) texture->Load();
  data_->SetCursorTexture(std::move(texture), hotSpotX, hotSpotY);
}

void TPlatform::ShowCursor(bool show) { data_->ShowCursor(show); }

void TPlatform::SetScreenMode(int32_t width, int32_t height, bool fullScreen, bool keepAspect,
                              int32_t multisampleLevel) {
  TRenderer& renderer = TRenderer::Instance();
  TLoader::Instance()->Hold();
  if (TWindowManager& windows = *data_->windowManager; !windows.GetRootScreen()) {
    windows.SetRootScreen(std::make_unique<TScreen>());
    windows.GetRootScreen()->SetSize(width, height);
  }
  data_->CreateDisplay(width, height, fullScreen, keepAspect, multisampleLevel);
  renderer.SetOption("initcache", "1");
  renderer.SetOption("width", std::to_string(width));
  renderer.SetOption("height", std::to_string(height));
  renderer.PopClipRect();
  renderer.PushClipRect({0, 0, width, height});
  TQmMiniVecDraw::Instance();
}

bool TPlatform::SetFullScreen(bool fullScreen) {
  const TDisplayInfo display = GetDisplayInfo();
  if (fullScreen == display.fullScreen) return true;
  if (!fullScreen && !CanRunWindowed()) return false;
  SetScreenMode(display.width, display.height, fullScreen, display.keepAspect, 0);
  return true;
}

bool TPlatform::CanRunWindowed() const { return TPlatformData::FitsOnScreen(data_->gameWidth, data_->gameHeight); }

bool TPlatform::IsFullScreen() const { return data_->IsFullScreen(); }

TDisplayInfo TPlatform::GetDisplayInfo() const { return data_->GetDisplayInfo(); }

void TPlatform::GetDisplayModes(TDisplayModeSet& modes) const { data_->GetDisplayModes(modes); }

bool TPlatform::IsDeviceReady() const { return data_->IsDeviceReady(); }

void TPlatform::SetDialogBoxMode(bool on) { data_->SetDialogBoxMode(on); }

TString TPlatform::GetKeyName(int32_t keyCode) {
  for (const auto& [code, name] : kKeyNames) {
    if (code == keyCode) return name;
  }
  if (keyCode >= kKeyF1 && keyCode <= kKeyF12) return TStringFormat::Format("F%d", keyCode - kKeyF1 + 1);
  return TString().AppendChar(static_cast<char32_t>(keyCode));
}

void TPlatform::CreateGuid(uint32_t (&words)[4]) { std::memcpy(words, host::NewGuid().data(), sizeof words); }

int32_t TPlatform::RandRange(int32_t low, int32_t high) { return data_->random.RangeInt(low, high); }

float TPlatform::RandFloat() { return data_->random.NextFloat(); }

void TPlatform::AddTask(TTask* task) { data_->taskList->AddTask(task); }

bool TPlatform::RemoveTask(TTask* task) { return data_->taskList->RemoveTask(task); }

TaskList* TPlatform::GetTaskList() { return data_->taskList.get(); }

TWindowManager* TPlatform::GetWindowManager() { return data_ ? data_->windowManager.get() : nullptr; }

TStringTable* TPlatform::GetStringTable() { return data_->stringTable.get(); }

TAssetManager* TPlatform::GetAssetManager() { return data_->assetManager.get(); }

TPlatformData* FindPlatformData() { return TPlatform::Instance() ? TPlatform::Instance()->GetData() : nullptr; }

bool IsPqMode() { return HasOption("-pq="); }

void PublishShutdown() { SetSetting("shutdown", "1"); }

}  // namespace FH50
