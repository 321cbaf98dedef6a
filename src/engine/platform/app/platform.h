#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/string.h"

namespace FH50 {

class TaskList;
class TAssetManager;
class TDisplayModeSet;
class TPlatformData;
class TStringTable;
class TTask;
class TTexture;
class TWindowManager;

/// The current screen mode.
struct TDisplayInfo {
  int32_t width = 0;  ///< Of the game area, which may be smaller than the back buffer.
  int32_t height = 0;
  bool fullScreen = false;
  bool keepAspect = false;
  int32_t multisampleLevel = 0;
};

/// The engine's door to the machine: time, display, cursor, clipboard and the services that live for the whole run.
/// Instance, GetTimer, Sleep and CreateGuid may be called from any thread, the rest from the main thread only.
class TPlatform {
 public:
  /// Becomes the singleton and brings up the window script, the file system, the string tables and the loader.
  explicit TPlatform(std::unique_ptr<TPlatformData> data);
  TPlatform(const TPlatform&) = delete;
  TPlatform& operator=(const TPlatform&) = delete;
  /// Takes every engine service down, posts the exit metrics when allowed and empties the settings.
  ~TPlatform();

  /// Null before start-up and from the middle of the teardown on.
  static TPlatform* Instance();

  /// Milliseconds since start-up, without the time spent waiting for a portal host. Wraps after 2^32.
  uint32_t GetTimer() const;
  static void Sleep(uint32_t milliseconds);
  /// The local time in a strftime pattern.
  static TString FormatLocalTime(const TString& pattern);

  /// Ends the main loop at its next look at the message queue.
  static void Quit(int32_t exitCode);
  /// Shows a web address in the browser. Anything but "http://", "https://" and "www." addresses is ignored. False,
  /// with a log line, when the address was ignored or no program could be started for it.
  bool OpenUrl(const TString& address) const;
  static bool StringToClipboard(const TString& text);
  static TString GetClipboardText();

  /// Makes a texture the pointer's image, loading it first if need be. Null selects the built-in arrow.
  void SetCursor(std::shared_ptr<TTexture> texture, int32_t hotSpotX, int32_t hotSpotY);
  void ShowCursor(bool show);

  /// Creates the window and the device, or changes them. A window that would not fit becomes full screen.
  void SetScreenMode(int32_t width, int32_t height, bool fullScreen, bool keepAspect, int32_t multisampleLevel);
  /// False, with nothing changed, when a window of the game's size would not fit on the desktop.
  bool SetFullScreen(bool fullScreen);
  bool CanRunWindowed() const;
  bool IsFullScreen() const;
  TDisplayInfo GetDisplayInfo() const;
  /// Adds the modes of the adapter in use to `modes`.
  void GetDisplayModes(TDisplayModeSet& modes) const;
  /// False from the loss of the device until it is usable again.
  bool IsDeviceReady() const;
  /// While this is on no frame is drawn, so that a movie can show a window of its own.
  void SetDialogBoxMode(bool on);
  /// Told when video memory has run out. The engine has nothing to give back, so this does nothing.
  static void OnOutOfVideoMemory() {}

  /// "Enter", "F6" and so on for a named engine key code, else the character with that code.
  static TString GetKeyName(int32_t keyCode);
  /// Fills `words` with 128 random bits.
  static void CreateGuid(uint32_t (&words)[4]);
  /// TRandom::RangeInt and TRandom::NextFloat on the engine's generator.
  int32_t RandRange(int32_t low, int32_t high);
  float RandFloat();

  /// The main task list owns an added task until it is removed.
  void AddTask(TTask* task);
  bool RemoveTask(TTask* task);
  TaskList* GetTaskList();

  /// Null early in the construction and after the teardown has deleted it.
  TWindowManager* GetWindowManager();
  TStringTable* GetStringTable();
  TAssetManager* GetAssetManager();
  /// Null early in the construction.
  TPlatformData* GetData() { return data_.get(); }
  /// The tasks that run once after every reset of the device.
  TaskList& GetDeviceResetTasks() { return *deviceResetTasks_; }

  /// Registers the built-in cursor image as a memory file, unless a file of its name is known.
  static void EnsureSystemCursorFile();

 private:
  std::unique_ptr<TaskList> deviceResetTasks_;
  std::unique_ptr<TPlatformData> data_;
};

/// Deletes the singleton, if there is one.
void DestroyPlatform();
/// The singleton's data; null while there is none.
TPlatformData* FindPlatformData();

/// Whether the command line holds "-pq=", the option of the portals' test harness.
bool IsPqMode();
/// Sets the setting "shutdown" to "1".
void PublishShutdown();

}  // namespace FH50
