#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/gui/windowref.h"
#include "framework/core/input/keyinputhandler.h"
#include "framework/platform/service.h"
#include "framework/platform/types.h"

class mtCCursorManager;
class mtCHOGGameLevel;

/// The game object. It creates the services that belong to a game, runs the tick, draws the frame and moves between
/// the main menu and the levels. A title derives from it to bring in its own level and factory classes.
///
/// Scene flow: whoever wants another scene asks the hidden-object core, which starts the screen fade. The game takes
/// the request in its next tick and swaps the level once the fade has finished and the main menu is closed.
class mtCGame : public mtIKeyListener {
 public:
  mtCGame();
  ~mtCGame() override;

  /// The first step of the framework's post-initialisation.
  virtual void OnPostInit() {}
  /// Creates the game's services and the screen fade, and starts the game when the platform is ready.
  void Init();
  /// Undoes Init. Call it just before the game object is destroyed.
  void ReleaseGameObjects();

  /// One tick.
  void Update(int stepMs);
  virtual void Draw();

  /// Takes the quit key.
  bool KeyPressed(mtKeyCode code) override;

  /// Opens the "really quit?" dialog, unless it is open.
  void OpenQuitMenu();

  /// Creates the player "AutoTest", for automated tests that find no player, and turns the sound nearly off.
  void StartAutoTestProfile();

  /// The sum of all steps since Init, in milliseconds.
  int64_t GetRunningTime() const { return runningTime_; }
  /// Null in the menus.
  mtCHOGGameLevel* GetLevel() const { return level_.Get(); }
  /// Null until the end of Init.
  mtCCursorManager* GetCursorManager() const { return cursorManager_.get(); }

 protected:
  /// Opens the splash screens.
  virtual void Start();
  /// Calls CreateGameFactories.
  virtual void CreateFactories();
  virtual std::unique_ptr<mtCHOGGameLevel> CreateGameLevel();
  /// For pictures that should stay loaded for the whole run.
  virtual void PreloadGameImages() {}
  virtual void PollNextScene();
  virtual void StartPendingLevel();

 private:
  void PreloadButtonImages();
  void CreateScreenFade();
  void StartWhenReady();
  void CheckReturnToMenu();
  void CheckGameComplete();
  void DeleteLevel();

  TString pendingLevelName_;
  mtCWindowRef<mtCHOGGameLevel> level_;
  std::unique_ptr<mtCCursorManager> cursorManager_;
  int64_t runningTime_ = 0;
  bool started_ = false;
};

inline Service<mtCGame> gGame;

/// Null while there is no game object, or it has none.
mtCCursorManager* FindCursorManager();

/// Opens the main menu, modal, under the root window.
void LoadMainMenu();
