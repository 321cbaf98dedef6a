#pragma once

#include <memory>

#include "framework/platform/point.h"
#include "framework/platform/service.h"

class mtIAnimatingSprite;
class mtIEmptySprite;

/// Brings the game's fixed-size scene to the screen: chooses the window size and the full-screen mode, switches
/// between them, and owns the two roots of everything that is drawn.
///
/// Scene units have their origin at the centre of the display; y grows downwards.
class mtIDisplayController {
 public:
  virtual ~mtIDisplayController() = default;

  /// Sets the first mode, from the last player's "fullScr". The saved data must be loaded.
  virtual void StartDisplay() = 0;
  /// Carries out a pending switch to full screen. Called at the start of every tick.
  virtual void Update() = 0;
  /// Draws the scene root and then the overlay root, between the renderer's BeginDraw and EndDraw.
  virtual void DrawFrame() = 0;

  virtual void SetFullScreen(bool fullScreen) = 0;
  /// Follows a switch that the engine made by itself, and stores it in the profile.
  virtual void OnFullScreenChanged(bool reported) = 0;
  virtual bool IsFullScreen() const = 0;
  /// Whether a framed window of the game's size fits on the desktop.
  virtual bool CanRunWindowed() const = 0;
  virtual bool CanToggleFullScreen() const = 0;

  /// Hangs the root window's sprite under the scene root, decides between the normal and the wide scene, and from then
  /// on keeps that sprite scaled from scene units to display pixels.
  virtual void AttachSceneSprite(const std::shared_ptr<mtIEmptySprite>& sprite) = 0;
  /// Shows a sprite above the scene, in unscaled pixels from the display's centre.
  virtual void AttachOverlaySprite(const std::shared_ptr<mtIAnimatingSprite>& sprite) = 0;
  virtual mtIEmptySprite& GetOverlayRoot() const = 0;

  /// The size of the mode last set, in pixels.
  virtual mtPoint GetDisplaySize() const = 0;
  /// The size of the layout in use, in scene units; never 0.
  virtual mtPoint GetSceneSize() const = 0;

  mtPoint GetCentre() const { return {GetDisplaySize().x / 2, GetDisplaySize().y / 2}; }
  /// Display pixels per scene unit.
  float GetScaleX() const { return static_cast<float>(GetDisplaySize().x) / static_cast<float>(GetSceneSize().x); }
  float GetScaleY() const { return static_cast<float>(GetDisplaySize().y) / static_cast<float>(GetSceneSize().y); }
};

inline Service<mtIDisplayController> gDisplayController;
