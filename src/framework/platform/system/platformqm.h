#pragma once

#include "framework/platform/system/platform.h"

/// A desktop computer with a mouse and a keyboard.
class mtCPlatformQM final : public mtIPlatform {
 public:
  PlatformType GetPlatformType() const override { return PlatformType::kDesktop; }
  bool CanQuit() const override { return true; }
  bool ShowsTabletAdvert() const override { return false; }
  bool AllowsDoubleTapZoom() const override { return false; }
  bool AllowsDragScroll() const override { return false; }
  bool UsesClickToTake() const override { return true; }
  bool IsTouchScreen() const override { return false; }
  bool HasKeyboard() const override { return true; }

  bool StartUpSucceeded() const override { return true; }
  bool StartsImmediately() const override { return true; }
  void PollStart() override {}
  bool IsReadyToStart() const override { return true; }
  bool OnFrameDrawn() override { return true; }

  bool AllowsAutoSave() const override { return true; }
  TString GetSaveFolder() const override;
  bool CanSave() const override;
  bool IsSaveFolderInUse() const override;
  bool IsSaveFolderLockBlocked() const override;
  bool IsSaveFolderUnlockable() const override;
  bool IsSaveFolderFull() const override;
  int GetMinimumSavingTime() const override { return 0; }
  TString GetSavingText() const override { return {}; }
  void SetSaving(bool /*done*/) override {}

  uint32_t GetMilliseconds() const override;
  void SeedRandom() override;
  void AdjustCoordinate(int& /*coordinate*/) const override {}
  bool OpenURL(const TString& address) override;
  /// There is no system dialog for this, since the game has its own text entry.
  TString AskUserName(const TString& /*prompt*/, const TString& /*currentName*/, int /*maximumLength*/) override {
    return "Robin";
  }
  TString GetPlaceholderText() const override { return "TO DO!"; }
  FH50::TStringTable& GetEngineStringTable() const override;
};
