#pragma once

#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/service.h"
#include "framework/platform/types.h"

/// What the screens, the scenes and the game object tell each other: where to go next, and when to stop. It also holds
/// the two tables of tuning values.
class mtCHOGCore {
 public:
  /// Creates it on first use.
  static mtCHOGCore& Instance();
  static void Destroy();

  /// "appSettings.txt".
  const KeyValueTable& GetAppSettings() const { return appSettings_; }
  /// "debugSettings.txt".
  const KeyValueTable& GetDebugSettings() const { return debugSettings_; }

  /// Ends the program at the next tick, and gives the player the system's pointer back meanwhile. The first request
  /// logs its reason.
  void RequestQuit(const char* reason);
  bool IsQuitRequested() const { return quit_; }

  /// Fades out. The game leaves its level for the main menu once the fade is at rest, and then clears the request.
  void ReturnToMenu();
  void ClearReturnToMenu() { returnToMenu_ = false; }
  bool IsReturnToMenuRequested() const { return returnToMenu_; }

  /// Fades out and asks for that scene.
  void GoToScene(const TString& name);
  /// The same for the app setting "firstScene".
  void StartFirstScene();
  /// Returns the request, which is empty when there is none, and clears it.
  TString TakeNextScene();
  /// Whether the requested scene has the music that is playing.
  bool KeepsMusic() const { return keepMusic_; }

 private:
  friend class Service<mtCHOGCore>;
  mtCHOGCore();

  KeyValueTable appSettings_;
  KeyValueTable debugSettings_;
  TString nextScene_;
  bool keepMusic_ = false;
  bool returnToMenu_ = false;
  bool quit_ = false;
};

/// Plays the sound that an app setting names, else `fallback`; nothing when that is empty.
void PlayConfiguredEffect(const TString& setting, const TString& fallback = {});

/// "scenes/<name>/<name>.txt", the key of a scene's saved state in the profile.
TString GetSceneStateKey(const TString& sceneName);

/// The scene's description, a ".txt" or else a ".lua" file; empty when it has none. `path` is the folder that
/// holds "scenes".
TString FindSceneFile(const TString& sceneName, const TString& path = {});
