#pragma once

#include <cstdint>

#include "framework/platform/service.h"
#include "framework/platform/types.h"

namespace FH50 {
class TStringTable;
}

enum class PlatformType { kFirstMobile = 0, kSecondMobile = 1, kDesktop = 2 };

/// What the device can do, and the few services that the framework asks of it. The answers switch features of the
/// game on and off.
class mtIPlatform {
 public:
  virtual ~mtIPlatform() = default;

  virtual PlatformType GetPlatformType() const = 0;
  /// Whether the main menu offers its quit button.
  virtual bool CanQuit() const = 0;
  /// Whether the main menu offers its tablet advert.
  virtual bool ShowsTabletAdvert() const = 0;
  virtual bool AllowsDoubleTapZoom() const = 0;
  virtual bool AllowsDragScroll() const = 0;
  /// Whether a click takes an item into the hand.
  virtual bool UsesClickToTake() const = 0;
  virtual bool IsTouchScreen() const = 0;
  /// Without a keyboard, names come from AskUserName.
  virtual bool HasKeyboard() const = 0;

  /// When false, the game quits at once.
  virtual bool StartUpSucceeded() const = 0;
  /// When false, every tick calls PollStart until IsReadyToStart.
  virtual bool StartsImmediately() const = 0;
  virtual void PollStart() = 0;
  virtual bool IsReadyToStart() const = 0;
  virtual bool OnFrameDrawn() = 0;

  /// Whether a save that needs the player's consent may go ahead.
  virtual bool AllowsAutoSave() const = 0;
  /// Where the player's progress is kept; empty when there is no home folder to keep it in.
  virtual TString GetSaveFolder() const = 0;
  /// Whether that folder could be made and written when the game started.
  virtual bool CanSave() const = 0;
  /// Whether it could not be written then only because its disk had no room for another file, which may pass.
  virtual bool IsSaveFolderFull() const = 0;
  /// Whether another copy of the game has that folder, or may have it, as what stands in the place of its lock keeps
  /// that from being had (`IsSaveFolderLockBlocked`). Once true, it stays so, and this copy writes nothing there.
  virtual bool IsSaveFolderInUse() const = 0;
  virtual bool IsSaveFolderLockBlocked() const = 0;
  /// Whether the folder's file system has no locks, so that nothing keeps another copy from writing there too.
  virtual bool IsSaveFolderUnlockable() const = 0;
  /// The least time, in milliseconds, for which the saving message stays up.
  virtual int GetMinimumSavingTime() const = 0;
  virtual TString GetSavingText() const = 0;
  /// Called with false before a profile job touches files, and with true after.
  virtual void SetSaving(bool done) = 0;

  /// The engine's clock.
  virtual uint32_t GetMilliseconds() const = 0;
  /// Seeds the game's random numbers from the local date and time.
  virtual void SeedRandom() = 0;
  /// Fits one coordinate of a layout to the device.
  virtual void AdjustCoordinate(int& coordinate) const = 0;
  /// Opens the address in the browser, which takes the focus from the game. False when it could not be opened.
  virtual bool OpenURL(const TString& address) = 0;
  virtual TString AskUserName(const TString& prompt, const TString& currentName, int maximumLength) = 0;
  /// What to show in place of a text that has no wording yet.
  virtual TString GetPlaceholderText() const = 0;
  virtual FH50::TStringTable& GetEngineStringTable() const = 0;
};

inline Service<mtIPlatform> gPlatform;
