#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Shows the pictures "SplashScreen1", "SplashScreen2"... for four seconds or one click each, and then gives way to
/// the main menu. The layout stacks them with the first in front. A control named "SplashSavingNote", which says
/// that progress is saved, is hidden when nothing can be saved.
class mtCHOGSplashScreens final : public MenuClass<mtCHOGSplashScreens> {
 public:
  static constexpr const char* kTypeName = "mtCHOGSplashScreens";
  static constexpr const char* kSavingNoteName = "SplashSavingNote";

  void BindControls() override;
  void Update(int elapsedMs) override;
  bool OnTap(const mtPoint& point, int tapCount, int fingerCount) override;

 private:
  static constexpr int kPictureMs = 4000;

  void ShowNext();

  int timeLeftMs_ = kPictureMs;
  int current_ = 1;
};
