#include "framework/hiddenobject/menus/frontend/splashscreens.h"

#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/menus/frontend/mainmenu.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/platform/system/platform.h"

namespace {

TString PictureName(int number) { return TStringFormat::Format("SplashScreen%d", number); }

}  // namespace

void mtCHOGSplashScreens::BindControls() {
  // The notice that the data folder failed says why; the pictures must not promise otherwise.
  if (!gPlatform->CanSave() || (gProfileManager && !gProfileManager->IsProgressKept())) {
    ShowControl(kSavingNoteName, false);
  }
  FadeScreenIn();
}

void mtCHOGSplashScreens::Update(int elapsedMs) {
  timeLeftMs_ -= elapsedMs;
  if (timeLeftMs_ <= 0) ShowNext();
}

bool mtCHOGSplashScreens::OnTap(const mtPoint& /*point*/, int /*tapCount*/, int /*fingerCount*/) {
  ShowNext();
  return true;
}

void mtCHOGSplashScreens::ShowNext() {
  if (FindChild(PictureName(current_)) && FindChild(PictureName(current_ + 1))) {
    ShowControl(PictureName(current_++), false);
    timeLeftMs_ = kPictureMs;
    return;
  }
  Close();
  // Dismissing a message during the sequence has brought the main menu up already.
  LoadMainMenuIfIdle();
}
