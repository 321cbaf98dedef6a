#include "framework/platform/display/displaycontrollerqm.h"

#include <vector>

#include "engine/core/render/renderer.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/device/displaymodeset.h"
#include "framework/core/gui/infobox.h"
#include "framework/core/gui/widgets/checkbox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/savedkeys.h"
#include "framework/platform/display/renderer.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr int kNoLastProfile = -1;
/// The window that the display passes through to leave a full screen of the wrong size.
constexpr mtPoint kTransitSize(800, 600);

FH50::TPlatform& Engine() { return *FH50::TPlatform::Instance(); }

std::shared_ptr<mtIEmptySprite> CreateRoot() {
  std::shared_ptr<mtIEmptySprite> root = CreateEmptySprite();
  root->Init();
  return root;
}

std::vector<mtCScreenMode> EnumerateModes() {
  FH50::TDisplayModeSet engineModes;
  Engine().GetDisplayModes(engineModes);
  std::vector<mtCScreenMode> modes;
  for (const FH50::TDisplayModeEntry* mode = engineModes.Next(nullptr); mode; mode = engineModes.Next(mode)) {
    const mtPoint size(static_cast<int>(mode->width), static_cast<int>(mode->height));
    modes.push_back({size, static_cast<int>(mode->bitsPerPixel)});
  }
  return modes;
}

void ShowDisplayError() {
  if (!gWindowManager || FindWindow(kInfoBoxWindowName)) return;
  // It may come in the middle of a fade, and the scene that follows must not bury it.
  constexpr int kAboveScreensLayer = 1;
  if (mtCWindow* box = ShowInfoBox({}, gStringTable->GetString("displayerror"))) box->SetLayer(kAboveScreensLayer);
}

void UpdateFullScreenToggles(bool fullScreen) {
  if (!gWindowManager) return;
  if (auto* toggle = FindWindow<mtCCheckBox>("OptionsToggleFullScreen")) toggle->SetValue(fullScreen);
}

}  // namespace

mtCDisplayControllerQM::mtCDisplayControllerQM()
    : sceneRoot_(CreateRoot()), overlayRoot_(CreateRoot()), sceneSizes_(ReadSceneSizes()) {}

void mtCDisplayControllerQM::StartDisplay() {
  ApplyStartMode();
  ApplyRootScale();
}

void mtCDisplayControllerQM::Update() {
  if (fullScreenPending_) SetFullScreen(true);
}

void mtCDisplayControllerQM::DrawFrame() {
  // Without a device every drawing call would only add a complaint to the log.
  if (!gRenderer->BeginDraw()) return;
  sceneRoot_->DrawTree();
  overlayRoot_->DrawTree();
  gRenderer->SwitchMode(DrawMode::kNone);
  gRenderer->EndDraw();
}

void mtCDisplayControllerQM::SetFullScreen(bool fullScreen) {
  fullScreenPending_ = false;
  SetMode(fullScreen ? targetSizes_.fullScreen : targetSizes_.windowed, fullScreen);
  ApplyRootScale();
}

void mtCDisplayControllerQM::OnFullScreenChanged(bool /*reported*/) {
  const bool actual = Engine().GetDisplayInfo().fullScreen;
  if (actual == isFullScreen_) {
    ShowDisplayError();
    return;
  }

  if (targetSizes_.fullScreen == targetSizes_.windowed) {
    isFullScreen_ = actual;
  } else {
    if (actual) SetMode(kTransitSize, false);
    SetFullScreen(actual);
  }
  gProfileData->SetBool(ProfileKey::kFullScreen, isFullScreen_);
  UpdateFullScreenToggles(isFullScreen_);
}

bool mtCDisplayControllerQM::IsFullScreen() const { return Engine().IsFullScreen(); }

bool mtCDisplayControllerQM::CanRunWindowed() const { return Engine().CanRunWindowed(); }

void mtCDisplayControllerQM::AttachSceneSprite(const std::shared_ptr<mtIEmptySprite>& sprite) {
  sceneRoot_->AddEmptySpriteChild(sprite);
  sceneSprite_ = sprite;
  useWideScene_ = sceneSizes_.HasWide() && IsWideAspect(displaySize_);
  ApplyRootScale();
}

void mtCDisplayControllerQM::AttachOverlaySprite(const std::shared_ptr<mtIAnimatingSprite>& sprite) {
  overlayRoot_->AddAnimatingSpriteChild(sprite);
}

void mtCDisplayControllerQM::ApplyStartMode() {
  if (targetSizes_.windowed.x == 0) targetSizes_ = ComputeTargetSizes(sceneSizes_, EnumerateModes());
  const bool fullScreen =
      gGlobalData->GetInt(GlobalKey::kLastProfile) == kNoLastProfile || gProfileData->GetBool(ProfileKey::kFullScreen);
  SetMode(fullScreen ? targetSizes_.fullScreen : targetSizes_.windowed, fullScreen);
}

void mtCDisplayControllerQM::SetMode(const mtPoint& size, bool fullScreen) {
  if (fullScreen == IsFullScreen() && size == displaySize_) return;

  // The very first full screen begins as a window, until the next tick.
  fullScreenPending_ = fullScreen && !modeSetOnce_;
  Engine().SetScreenMode(size.x, size.y, fullScreen && !fullScreenPending_, /*keepAspect=*/false,
                         /*multisampleLevel=*/0);
  displaySize_ = size;
  modeSetOnce_ = true;

  const FH50::TDisplayInfo display = Engine().GetDisplayInfo();
  isFullScreen_ = display.fullScreen;
  FH50::TRenderer::Instance().SetViewport({0, 0, display.width, display.height});
}

void mtCDisplayControllerQM::ApplyRootScale() {
  if (const std::shared_ptr<mtIEmptySprite> scene = sceneSprite_.lock()) scene->SetScaleXY(GetScaleX(), GetScaleY());
  sceneRoot_->SetPosition(GetCentre());
  overlayRoot_->SetPosition(GetCentre());
}
