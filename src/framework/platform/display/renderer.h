#pragma once

#include "framework/platform/service.h"

class mtI3dLight;

/// The kind of drawing block that is open.
enum class DrawMode { kNone = 0, k2d = 1, k3d = 2 };

/// The framework's door to the engine's renderer while a frame is drawn.
class mtIRenderer {
 public:
  virtual ~mtIRenderer() = default;

  /// False when the engine cannot begin a scene.
  virtual bool BeginDraw() = 0;
  virtual void EndDraw() = 0;
  virtual void Begin2d() = 0;
  virtual void End2d() = 0;
  virtual void Begin3d() = 0;
  virtual void End3d() = 0;
  /// Sets the 3-D projection for the present viewport. The field of view is vertical, in radians.
  virtual void SetPerspective(float nearPlane, float farPlane, float fieldOfView) = 0;
  /// Switches a light on; it must live until it is removed. There is one ambient colour, which the last ambient light
  /// to be added sets and the removal of any turns black.
  virtual void AddLight(const mtI3dLight& light) = 0;
  virtual void RemoveLight(const mtI3dLight& light) = 0;

  /// Closes the open block and opens one of the given kind, unless that is the one open. Every drawable starts with
  /// this, so a run of sprites of one kind shares a block.
  void SwitchMode(DrawMode mode);

 private:
  DrawMode mode_ = DrawMode::kNone;
};

inline Service<mtIRenderer> gRenderer;
