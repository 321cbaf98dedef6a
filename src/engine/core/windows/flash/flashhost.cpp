#include "engine/core/windows/flash/flashhost.h"

#include <algorithm>
#include <vector>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/diskpath.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/net/simplehttp.h"
#include "engine/core/render/renderer.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"

namespace FH50 {
namespace {

constexpr int kOldestVersion = 4;
constexpr int kOldestVersionWithVariables = 6;

bool IsDeviceBroken() { return GetSettingBool("dxbroken"); }

int MinimumVersion(bool translate) {
  return std::max(translate ? kOldestVersionWithVariables : kOldestVersion, GetSetting("flashmajorversion").ToInt());
}

TRect GameArea(const TPlatformData& data) {
  const TPoint corner = data.GetCenteringOffset();
  return {corner.x, corner.y, corner.x + data.gameWidth, corner.y + data.gameHeight};
}

// The player reads the disk itself, so a movie cannot lie in a pack.
TString FindMovie(const TString& file) {
  for (const TString& candidate : {"assets/" + file, file}) {
    TString path = GetFullPath(MatchPathCase(candidate));
    if (FileAccessible(path, TFileAccess::kRead)) return path;
  }
  return {};
}

TString BuildFlashVars() {
  const TString prefix = "FLASH_";
  const TStringTable& strings = *TPlatform::Instance()->GetStringTable();
  std::vector<TString> labels;
  strings.GetFlashLabels(labels);

  TString variables;
  for (const TString& label : labels) {
    if (variables.HasText()) variables += "&";
    variables += label.StartsWith(prefix) ? label.Substring(prefix.Length()) : label;
    variables += "=" + UrlEncode(strings.GetString(label));
  }
  return variables;
}

// Wipes out the movie's last picture.
void ClearScreen(const TScreen& screen) {
  TRenderer& renderer = TRenderer::Instance();
  if (!renderer.BeginDraw()) return;
  renderer.FillRect(screen.GetRect(), screen.GetFillColor());
  renderer.EndDraw();
}

}  // namespace

bool TFlashHost::Create(const TFlashOptions& options) {
  Stop();
  if (!player_.IsInstalled() || IsDeviceBroken()) return false;
  TPlatform& platform = *TPlatform::Instance();
  const TRect area = GameArea(*platform.GetData());
  movieWidth_ = area.Width();
  movieHeight_ = area.Height();
  auto control = player_.CreateControl(area, options.allowInput);
  if (!control || control->GetMajorVersion() < MinimumVersion(options.translate)) return false;
  if (!LoadMovie(*control, options)) return false;

  control_ = std::move(control);
  cursorWasShown_ = platform.GetData()->showCursor;
  platform.ShowCursor(false);
  platform.SetDialogBoxMode(true);
  platform.GetWindowManager()->SetInputSuppressed(options.allowInput);
  // Changing the mode may have cost the device.
  if (IsDeviceBroken()) Stop();
  return control_ != nullptr;
}

bool TFlashHost::LoadMovie(TFlashControl& control, const TFlashOptions& options) const {
  const TString path = FindMovie(file_);
  if (path.IsEmpty()) return false;
  if (options.translate && !control.SetFlashVars(BuildFlashVars())) return false;
  return control.SetLoop(options.loop) && control.SetMovie(path);
}

void TFlashHost::Stop() {
  if (!control_) return;
  control_.reset();
  TWindowManager* manager = TWindowManager::Instance();
  if (!manager) return;
  TPlatform::Instance()->SetDialogBoxMode(false);
  if (const TScreen* screen = manager->GetRootScreen()) ClearScreen(*screen);
  manager->SetInputSuppressed(false);
  TPlatform::Instance()->ShowCursor(cursorWasShown_);
}

bool TFlashHost::IsPlaying() {
  if (!control_) return false;
  const bool playing = control_->IsPlaying();
  KeepWindowAsLargeAsTheMovie();
  return playing;
}

void TFlashHost::KeepWindowAsLargeAsTheMovie() const {
  const TPlatformData& data = *TPlatform::Instance()->GetData();
  if (!GetHWND() || movieWidth_ < 1 || movieHeight_ < 1 || !data.IsFullScreen() || data.embedded || !data.active)
    return;
  const host::Size client = GetWindowClientSize();
  if (client.width >= movieWidth_ && client.height >= movieHeight_) return;
  LogFormat("TFlashHost::IsPlaying: Resizing platform hwnd to %dx%d from %dx%d", movieWidth_, movieHeight_,
            client.width, client.height);
  SetFullScreenClientSize({movieWidth_, movieHeight_});
}

TString TFlashHost::GetVariable(const TString& name, const TString& fallback) const {
  const std::optional<TString> value = control_ ? control_->GetVariable(name) : std::nullopt;
  return value && *value != "undefined" ? *value : fallback;
}

void TFlashHost::SetVariable(const TString& name, const TString& value) {
  if (control_) control_->SetVariable(name, value);
}

}  // namespace FH50
