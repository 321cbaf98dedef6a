#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/math/random.h"
#include "engine/core/math/rect.h"
#include "engine/core/text/fontregistry.h"
#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/gamecallbacks.h"
#include "engine/platform/app/platform.h"

namespace host {
class PortalLink;
class FolderLock;
class SingleInstance;
struct Message;
}  // namespace host

namespace FH50 {

class TDxTextureData;
class TSoundManager;

/// The record behind TPlatform, made before anything else of the engine: folders, identity, the long-lived services,
/// the game's callbacks, the event queue, the cursor and the sizes of the display. Main thread only, except for
/// `startTime`, which never changes.
class TPlatformData {
 public:
  /// Use CreatePlatformData. `instanceClaim` is null when several copies may run.
  TPlatformData(const char* commandLine, std::unique_ptr<host::SingleInstance> instanceClaim);
  TPlatformData(const TPlatformData&) = delete;
  TPlatformData& operator=(const TPlatformData&) = delete;
  ~TPlatformData();

  // Identity and folders.

  const TString& GetGameName() const { return gameName; }
  const TString& GetVersionText() const { return versionText; }
  const TString& GetUserDataFolder() const { return userDataDir; }
  void PublishBuildTag() const;

  // Events.

  enum class Delivery { kAtOnce, kQueued };

  /// Modifiers and position default to those of the keyboard and the pointer at this moment.
  void PostEvent(EventType type, int32_t param, Delivery delivery, std::optional<uint32_t> modifiers = {},
                 std::optional<TPoint> position = {});
  void PostKeyEvent(int32_t virtualKey, bool down, uint32_t modifiers, Delivery delivery);
  /// Hands every queued event to the game, those that it posts meanwhile included.
  void DrainEvents();
  /// Turns a message of the game's window into events. True when the device framework must not see the message.
  bool HandleWindowMessage(const host::Message& message);
  /// Acts on what other processes have sent: a portal host's commands and a second copy's request to be seen.
  void ServeOtherProcesses();

  /// A change posts EventType::kActivate. Sound plays only while the game is active and sound is not suspended.
  void SetActive(bool nowActive);
  void SetSoundSuspended(bool suspended);

  // Display. TPlatform documents the operations that it forwards here.

  void CreateDisplay(int32_t width, int32_t height, bool fullScreen, bool keepAspectRatio, int32_t multisampleLevel);
  void SetCursorTexture(std::shared_ptr<TTexture> texture, int32_t hotSpotX, int32_t hotSpotY);
  void ShowCursor(bool show);
  void SetDialogBoxMode(bool on);
  TDisplayInfo GetDisplayInfo() const;
  bool IsFullScreen() const;
  void GetDisplayModes(TDisplayModeSet& modes) const;
  bool IsDeviceReady() const;
  static std::unique_ptr<TDxTextureData> CreateTextureData();

  /// Whether a framed window with a client area of this size fits on the desktop.
  static bool FitsOnScreen(int32_t width, int32_t height);
  /// Where the game area lies in the back buffer; (0, 0) when it does not fit in either direction.
  TPoint GetCenteringOffset() const;
  /// Writes `viewportScale`, and answers whether it applies.
  bool GetViewScale(float& scale) const {
    scale = viewportScale;
    return embedded;
  }

  // The life of the device.

  void OnDeviceReset();
  void OnDeviceLost();
  void OnDeviceDestroyed();

  /// Carries out the settings that are commands, and ignores the others.
  void OnSettingChanged(const TString& key, const TString& value);

  bool embedded = false;  ///< Running under a portal host ("-wnd=") or in its test mode ("--axtest").
  bool axTest = false;
  std::unique_ptr<host::PortalLink> hostWindow;
  float viewportScale = 1.0f;

  TString exePath;
  TString programDir;  ///< Ends with a slash, as do `assetsRoot` and `desktopDir`.
  TString assetsRoot;
  TString userDataDir;
  TString wantedUserDataDir;     ///< Where `userDataDir` belongs, even when it cannot be made; empty without a home.
  bool userDataWritable = true;  ///< Whether it could be made and written at the start.
  /// Whether it could not be written at the start only because its disk had no room for another file, which may pass.
  bool userDataFull = false;
  /// Whether another copy of the game held `userDataDir` at the start, or before this one could first lock it, or lock
  /// it again once the folder had been moved or deleted, or what stands in the place of its lock might hide one that
  /// did (`userDataLockBlocked`). This one then writes no saves into it.
  bool userDataInUse = false;
  bool userDataLockBlocked = false;
  /// Whether the file system of `userDataDir` has no locks, so that this copy writes there without one.
  bool userDataUnlockable = false;
  /// Held for the whole run, so that no other copy writes into `userDataDir` meanwhile.
  std::unique_ptr<host::FolderLock> userDataLock;
  TString commonDataDir;
  TString desktopDir;
  TString gameName;
  TString internalName;
  TString versionText;
  /// What went wrong at the start, before there was a log: it is said on standard error at once, and logged later.
  std::vector<TString> startUpComplaints;
  /// Written into the log once it is open, and not shown to the player.
  std::vector<TString> startUpWarnings;
  void Complain(const TString& complaint);

  uint32_t startTime = 0;  ///< The host clock's reading at which the engine clock is 0.
  TRandom random;
  TFontRegistry fontRegistry;
  std::unique_ptr<TaskList> taskList;
  std::unique_ptr<TWindowManager> windowManager;
  std::unique_ptr<TAssetManager> assetManager;
  std::unique_ptr<TStringTable> stringTable;
  std::unique_ptr<TSoundManager> soundManager;
  TGameCallbacks callbacks;

  bool active = true;
  bool soundSuspended = false;

  bool keepAspect = false;
  int32_t gameWidth = 0;
  int32_t gameHeight = 0;
  int32_t windowWidth = 0;  ///< Of the back buffer.
  int32_t windowHeight = 0;

  bool showCursor = true;
  std::shared_ptr<TTexture> cursorTexture;
  TPoint cursorHotSpot;

 private:
  void UpdateSoundPause() const;
  void HandleKeyDown(const host::Message& message);
  void HandleKeyUp(const host::Message& message);
  void HandleAltEnter();
  void HandlePointer(const host::Message& message);
  void HandleButton(const host::Message& message);
  /// `signal` is the one that asks, or 0.
  void HandleClose(int signal);

  std::deque<TEngineEvent> eventQueue_;
  bool trackingPointer_ = false;
  std::shared_ptr<TTexture> systemCursorTexture_;
  std::unique_ptr<host::SingleInstance> instanceClaim_;
};

/// Null when `allowMultiple` is false and the program is already running; that copy is asked to raise its window, and
/// standard error says so.
std::unique_ptr<TPlatformData> CreatePlatformData(const char* commandLine, bool allowMultiple);

/// Drains the event queue of the platform, if there is one.
void DrainEngineEvents();
/// Silences the game while its device is lost, unless it is silent for being inactive.
void SuspendSoundIfActive();
/// Ends that silence.
void ResumeSuspendedSound();

}  // namespace FH50
