// The platform data's display services: screen modes, the cursor and dialog-box mode.

#include <algorithm>
#include <vector>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "engine/core/textures/texture.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicechange.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/device/devicewindow.h"
#include "engine/platform/device/displaymodeset.h"
#include "engine/platform/device/enumeration.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/dxtexturedata.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "engine/platform/graphics/textureformats.h"
#include "host/graphics/device.h"
#include "host/window/windowsystem.h"

namespace embedded {
extern const std::string_view kSystemCursorPng;
}

namespace FH50 {
namespace {

constexpr char kIconFile[] = "icon.png";
constexpr char kSystemCursorFile[] = "__systemcursor__.png";
constexpr TPoint kSystemCursorHotSpot{1, 1};
constexpr uint32_t kTimerMilliseconds = 250;
constexpr int kPrimaryMonitor = 0;
constexpr int kHighestMultisampleLevel = 6;
/// Shapes that differ by less than this are stretched rather than given borders.
constexpr float kAspectTolerance = 0.05f;

bool IsMultisampleLevel(int samples) { return samples == 2 || samples == 4 || samples == 6; }

/// The game's size, widened or heightened to the shape of the desktop.
host::Size PadToShape(host::Size game, host::Size desktop) {
  if (game.width <= 0 || game.height <= 0 || desktop.width <= 0 || desktop.height <= 0) return game;
  const auto aspect = [](host::Size size) { return static_cast<float>(size.width) / static_cast<float>(size.height); };
  const float difference = aspect(desktop) - aspect(game);
  if (difference > kAspectTolerance) {
    game.width = static_cast<int>(int64_t{desktop.width} * game.height / desktop.height);
  } else if (difference < -kAspectTolerance) {
    game.height = static_cast<int>(int64_t{desktop.height} * game.width / desktop.width);
  }
  return game;
}

void CreateGameWindow() {
  // The window may go without an icon; the reader names a damaged one.
  const Image icon = TFile::Exists(kIconFile) ? ReadPngImage(kIconFile) : Image();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < icon.GetHeight(); ++y) {
    for (int x = 0; x < icon.GetWidth(); ++x) pixels.push_back(icon.Row(y)[x].argb);
  }
  const TString title = GetSetting("windowtitle", kDefaultApplicationName);
  if (CreateDeviceWindow(title.Str(), {{icon.GetWidth(), icon.GetHeight()}, pixels}) != DeviceResult::kOk) {
    TPlatform::Quit(-1);
  }
}

/// Steps down from the wanted level until a device takes one.
void CreateDeviceWithMultisampling(TDeviceSettings settings, int wantedLevel) {
  for (int level = std::clamp(wantedLevel, 0, kHighestMultisampleLevel) / 2 * 2; level >= 0; level -= 2) {
    settings.present.multisampleType = level;
    if (CreateDeviceFromSettings(settings) == DeviceResult::kOk && GetPresentParameters().multisampleType == level)
      return;
  }
}

}  // namespace

void TPlatformData::CreateDisplay(int32_t width, int32_t height, bool fullScreen, bool keepAspectRatio,
                                  int32_t multisampleLevel) {
  if (!FitsOnScreen(width, height)) fullScreen = true;
  const int adapter =
      GetHWND() ? GetAdapterOrdinalFromMonitor(kPrimaryMonitor).value_or(0) : GetDeviceSettings().adapterOrdinal;
  host::Size size{width, height};
  if (fullScreen && keepAspectRatio) size = PadToShape(size, GetDesktopResolution(adapter));
  gameWidth = width;
  gameHeight = height;
  windowWidth = size.width;
  windowHeight = size.height;
  keepAspect = keepAspectRatio;

  if (!GetHWND()) CreateGameWindow();
  TRendererImpl& renderer = *TRendererImpl::Instance();
  renderer.SetTargetSize(width, height);
  const bool synchronised = fullScreen || GetSettingBool("vsyncwinmode");
  CreateDeviceWithMultisampling(
      {.adapterOrdinal = adapter,
       .present = {.width = size.width,
                   .height = size.height,
                   .backBufferCount = 1,
                   .swapEffect = host::SwapEffect::kDiscard,
                   .windowed = !fullScreen,
                   .interval = synchronised ? host::PresentInterval::kOne : host::PresentInterval::kImmediate}},
      multisampleLevel);

  // The device may have another size than was asked for, and the viewport is centred in what it has.
  windowWidth = GetWindowClientSize().width;
  windowHeight = GetWindowClientSize().height;
  renderer.InvalidateStateCaches();
  renderer.SetTargetSize(width, height);
  if (GetHWND()) GetHWND()->StartTimer(kTimerMilliseconds);
}

void TPlatform::EnsureSystemCursorFile() {
  if (TFile::Exists(kSystemCursorFile)) return;
  AddMemoryFile(kSystemCursorFile, embedded::kSystemCursorPng.data(), embedded::kSystemCursorPng.size());
}

void TPlatformData::SetCursorTexture(std::shared_ptr<TTexture> texture, int32_t hotSpotX, int32_t hotSpotY) {
  if (!texture && !systemCursorTexture_) {
    systemCursorTexture_ = TTexture::GetTexture(TString(kSystemCursorFile) + "?alpha");
  }
  cursorHotSpot = texture ? TPoint{hotSpotX, hotSpotY} : kSystemCursorHotSpot;
  cursorTexture = texture ? std::move(texture) : systemCursorTexture_;
  if (!GetD3D9Device()) return;
  TRendererImpl::Instance()->SetCursorTexture(cursorTexture, cursorHotSpot.x, cursorHotSpot.y);
  GetHWND()->ShowCursor(showCursor);
}

void TPlatformData::ShowCursor(bool show) {
  if (showCursor == show) return;
  showCursor = show;
  if (GetD3D9Device()) GetHWND()->ShowCursor(show);
}

void TPlatformData::SetDialogBoxMode(bool on) {
  SetDialogBoxModeFlag(on);
  host::Device* device = GetD3D9Device();
  if (!device) return;
  host::Result result = device->SetDialogBoxMode(on);
  if (host::Succeeded(result)) return;

  LogFormat("pd3dDevice->SetDialogBoxMode(%d) failed", int{on});
  TRenderer& renderer = TRenderer::Instance();
  if (renderer.IsDrawing()) {
    LogMessage("Trying again while not IN DRAW");
    renderer.EndDraw();
    result = device->SetDialogBoxMode(on);
    renderer.BeginDraw();
    if (host::Failed(result)) LogFormat("pd3dDevice->SetDialogBoxMode(%d) still failed", int{on});
  }
  CheckDeviceCall(result, "platformdata");
}

TDisplayInfo TPlatformData::GetDisplayInfo() const {
  const int samples = GetPresentParameters().multisampleType;
  return {gameWidth, gameHeight, IsFullScreen(), keepAspect, IsMultisampleLevel(samples) ? samples : 0};
}

bool TPlatformData::IsFullScreen() const { return !IsWindowed() && !IsPqMode(); }

void TPlatformData::GetDisplayModes(TDisplayModeSet& modes) const {
  const TAdapterRecord* adapter = GetCurrentAdapterInfo();
  if (!adapter) return;
  for (const host::DisplayMode& mode : adapter->displayModes) {
    modes.Add({static_cast<uint32_t>(mode.width), static_cast<uint32_t>(mode.height),
               static_cast<uint32_t>(GetFormatMasks(mode.format).bitsPerPixel)});
  }
}

bool TPlatformData::IsDeviceReady() const {
  return TRendererImpl::Instance() && TRendererImpl::Instance()->IsDeviceReady();
}

std::unique_ptr<TDxTextureData> TPlatformData::CreateTextureData() { return std::make_unique<TDxTextureData>(); }

bool TPlatformData::FitsOnScreen(int32_t width, int32_t height) {
  const host::Size desktop = GetDesktopResolution(0);
  const host::Size frame = host::Use<host::WindowSystem>().FrameSize();
  return desktop.width - frame.width > width && desktop.height - frame.height > height;
}

TPoint TPlatformData::GetCenteringOffset() const {
  const TPoint offset{(windowWidth - gameWidth) / 2, (windowHeight - gameHeight) / 2};
  return offset.x < 0 || offset.y < 0 ? TPoint() : offset;
}

}  // namespace FH50
