#pragma once

#include <memory>

#include "framework/core/gui/window.h"
#include "framework/core/input/keyinputhandler.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/platform/files/keyvaluetable.h"

class mtCCursorManager;
class mtCEntityManager;
struct mtEntityManagerParams;

/// The window of a running scene. It loads the scene, with the player's saved state when there is one, feeds it time
/// and input, and saves it when it is destroyed.
class mtCHOGGameLevel : public mtCWindow, public mtIKeyListener {
 public:
  static constexpr const char* kWindowName = "mtCHOGGameLevel";

  mtCHOGGameLevel();
  ~mtCHOGGameLevel() override;

  /// Null in the menus.
  static mtCHOGGameLevel* Find();

  /// Call it once. A scene without a description is logged, and the game returns to the main menu.
  void LoadScene(const TString& sceneName, mtCCursorManager& cursorManager);
  /// Writes the scene's state and the inventory into the profile data, which is saved separately.
  void SaveLevelState();

  const KeyValueTable& GetSceneTable() const { return sceneTable_; }

  /// While paused, the entities and any movie stand still.
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }

  /// Covers the screen with a movie, in place of all sound. A missing file is logged and passed over.
  void OpenMoviePanel(const TString& movie);
  /// Brings the scene's music and ambient sound back after something has silenced them.
  void RestartSceneSounds() const;

  void Update(int elapsedMs) override;
  bool OnPointerMove(const mtPoint& point) override;
  bool OnTap(const mtPoint& point, int tapCount, int fingerCount) override;
  bool OnDragStart(const mtPoint& point) override;
  bool OnDrag(const mtPoint& point) override;
  bool OnDragEnd(const mtPoint& point) override;
  bool KeyPressed(mtKeyCode code) override;

 protected:
  virtual std::unique_ptr<mtCEntityManager> CreateEntityManager(const TString& sceneName,
                                                                const mtEntityManagerParams& params);

 private:
  void GiveUpScene(const TString& sceneName);
  void OpenHUD();
  void SetUpMiniGameGUI();
  bool RestoreScene(const TString& sceneName, const mtEntityManagerParams& params);
  void BuildNewScene(const TString& sceneName, const mtEntityManagerParams& params);
  void StartSceneSounds() const;
  void OpenIntro();
  void UpdateMovie(int elapsedMs);
  void OpenIntroConversation();

  KeyValueTable sceneTable_;
  KeyValueSource sceneSource_;
  mtCGUI gui_;
  std::unique_ptr<mtCEntityManager> entityManager_;
  mtCWindowRef<> moviePanel_;
  bool moviePlaying_ = false;
  bool introPending_ = false;
  bool paused_ = false;
};

/// Pauses the running level, if there is one, for as long as it lives. A screen that halts play holds one.
class mtCLevelPause {
 public:
  mtCLevelPause();
  mtCLevelPause(const mtCLevelPause&) = delete;
  mtCLevelPause& operator=(const mtCLevelPause&) = delete;
  ~mtCLevelPause();

 private:
  mtCWindowRef<mtCHOGGameLevel> level_;
};

/// Writes the player's file now. A running scene goes into it too, so that its finds and the score they earned always
/// come back together.
void SaveProgress();

/// Whether a dialog holds the input, as opposed to the level or the main menu.
bool IsOtherModalOpen();

/// The running scene's entry "<name>Override", which redirects travel to that scene; without one, the name itself.
TString ResolveSceneOverride(const TString& sceneName);
