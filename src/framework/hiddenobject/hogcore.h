#pragma once

#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/service.h"
#include "framework/platform/types.h"

/// What the screens, the scenes and the game object tell each other: where to go next, and when to stop. It also holds
/// the two tables of tuning values.
class mtCHOGCore {
 public:
  /// Two requests for a next scene that end the game instead: with the high scores, or at the main menu.
  static constexpr const char* kEndWithHighScores = "highScoreScreen";
  static constexpr const char* kEndWithMainMenu = "mainMenu";
  static bool EndsTheGame(const TString& scene) { return scene == kEndWithHighScores || scene == kEndWithMainMenu; }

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
  /// The same for the first scene of a new game (EnterFirstScene); back to the menu when there is none.
  void StartFirstScene();
  /// Takes the app setting "firstScene" as a new game's next level (see mtCHOGMap::CheckNextLevel), and returns the
  /// scene to go to. Empty, and logged, when there is none.
  TString EnterFirstScene() const;
  /// Returns the request, which is empty when there is none, and clears it.
  TString TakeNextScene();
  /// Whether the requested scene has the music that is playing.
  bool KeepsMusic() const { return keepMusic_; }

 private:
  friend class Service<mtCHOGCore>;
  mtCHOGCore();

  KeyValueTable appSettings_;
  KeyValueSource appSettingsSource_;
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
/// Whether the scene has a description that holds entries: one that is missing or empty cannot be played.
bool CanPlayScene(const TString& sceneName);
