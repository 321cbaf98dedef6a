#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/base/threads/mutex.h"
#include "engine/core/math/color.h"
#include "engine/core/math/light.h"
#include "engine/core/math/matrix.h"
#include "engine/core/math/rect.h"
#include "engine/core/render/drawcache.h"
#include "engine/core/render/rendererstate.h"
#include "engine/core/render/vertex.h"

namespace FH50 {

class T2dEffect;
class TEffect;
class TFrameStatistics;
class TRendererImpl;
class TTexture;

/// The one door to drawing. A frame is `BeginDraw`, any number of 2-D and 3-D blocks (never nested)
/// that hold draw calls, and `EndDraw`. A call in the wrong state is logged and ignored.
///
/// Only the main thread draws. Other threads use `GetMutex` and `QueryStatus`.
class TRenderer {
 public:
  /// The renderer, created on first use.
  static TRenderer& Instance();
  /// Destroys it, and with it the device.
  static void DestroyInstance();

  TRenderer(const TRenderer&) = delete;
  TRenderer& operator=(const TRenderer&) = delete;

  // Frames and blocks

  /// Opens a frame and takes the mutex. False when there is no usable device.
  bool BeginDraw();
  /// Closes the frame; does nothing when none is open. The main loop presents it.
  void EndDraw();

  /// Opens a frame that draws into a render-target texture. False while any other frame is open.
  bool BeginRenderTarget(const std::shared_ptr<TTexture>& target);
  /// Closes it; does nothing when none is open.
  void EndRenderTarget();

  /// Enters drawing in pixels of the viewport, with the 2-D effect reset to its defaults.
  bool Begin2d();
  void End2d();
  /// Enters 3-D drawing, with all three transforms set to the identity.
  bool Begin3d();
  void End3d();

  bool IsIn2d() const { return in2d_; }
  bool IsIn3d() const { return in3d_; }
  bool IsDrawing() const { return drawing_; }
  bool IsDrawingToScreen() const { return !inRenderTarget_; }

  // Drawing

  /// Draws with every pass of the current effect.
  void DrawVertices(Primitive primitive, const TVertexArrayRef& vertices);
  void DrawIndexedVertices(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices);

  /// Writes `colour`, alpha included, without blending. Without a `target` the rectangle is relative to
  /// the viewport. A render target can only be filled between frames.
  void FillRect(const TRect& rect, const TColor& colour, const std::shared_ptr<TTexture>& target = {});

  /// Clears the depth buffer of the whole current target.
  void ClearDepth(float z);

  /// Chooses the effect of 3-D drawing; ignored inside a 2-D block.
  void SetEffect(const std::shared_ptr<TEffect>& effect);
  const std::shared_ptr<TEffect>& GetEffect() const { return currentEffect_; }
  const std::shared_ptr<T2dEffect>& Get2dEffect() const { return effect2d_; }

  /// Readies a texture for the next vertices and returns what stands for it: an animation's current
  /// frame, or nothing for a texture that cannot be drawn. For effects; the draw calls do this themselves.
  const std::shared_ptr<TTexture>& SetTexture(const std::shared_ptr<TTexture>& texture);

  /// For effects that draw in their own way.
  TDrawCache& GetDrawCache() { return drawCache_; }

  // Viewport and clipping

  TRect GetViewport() const;
  void SetViewport(const TRect& rect);
  void PushViewport(const TRect& rect);
  /// Returns to the viewport that was current at the matching push.
  void PopViewport();

  /// All zero before the first push.
  TRect GetClipRect() const;
  void PushClipRect(const TRect& rect);
  /// Returns to the previous rectangle. The first one pushed is never removed.
  void PopClipRect();

  // Transforms

  TMat4 GetWorldTransform() const;
  TMat4 GetViewTransform() const;
  TMat4 GetProjectionTransform() const;
  void SetWorldTransform(const TMat4& matrix);
  void SetViewTransform(const TMat4& matrix);
  void SetProjectionTransform(const TMat4& matrix);

  /// Projects pixels of the current viewport.
  void SetOrthoProjection(float nearZ, float farZ);
  /// `fieldOfView` is vertical, in radians; an `aspect` of 0 takes the viewport's. A viewport that
  /// reaches past the screen shows the matching part of the whole picture.
  void SetPerspectiveProjection(float nearZ, float farZ, float fieldOfView, float aspect);

  // Scene lights, which the 3-D effects read when they are applied

  /// Null switches the light off. A shorter list first grows with default lights.
  void SetLight(size_t index, const TLight* light);
  const std::vector<TLight>& GetLights() const { return sceneState_.lights; }
  void SetAmbientLight(const TColor& colour);
  const TColor& GetAmbientLight() const { return sceneState_.ambient; }

  // Control

  /// "initcache" sizes the draw cache for the device, "width" and "height" give the screen's size,
  /// "fps" shows or hides the statistics overlay and "failure" logs its value.
  void SetOption(const TString& key, const TString& value);
  /// "gfxnull" answers "1" when there is no usable device, otherwise "0". Other keys answer nothing.
  TString QueryStatus(const TString& key) const;

  /// Shows or hides the statistics overlay, and returns whether it was shown before.
  bool ToggleStatsOverlay();

  /// Held during a frame, during a device reset, and by any thread that works on a texture's pixels.
  TMutex& GetMutex() { return mutex_; }

 private:
  TRenderer();
  ~TRenderer();

  bool MayBeginBlock(const char* name) const;
  void Reset2dEffect();
  void Restore2dTransforms();
  template <typename AddToCache>
  void DrawPasses(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices,
                  AddToCache addToCache);
  void FillCurrentTarget(const TRect& rect, const TColor& colour);
  void FillRenderTarget(const TRect& rect, const TColor& colour, const std::shared_ptr<TTexture>& target);

  TMutex mutex_;
  std::unique_ptr<TRendererImpl> implementation_;
  TDrawCache drawCache_;
  std::unique_ptr<TFrameStatistics> statistics_;
  bool overlayVisible_ = false;

  std::shared_ptr<TEffect> currentEffect_;
  std::shared_ptr<T2dEffect> effect2d_;
  std::shared_ptr<TTexture> boundTexture_;
  std::shared_ptr<TTexture> boundPageTexture_;  ///< The texture that holds the pixels of `boundTexture_`.
  TRendererState sceneState_;                   ///< Only its lights and ambient colour are used.

  std::vector<TRect> clipStack_;
  std::vector<TRect> viewportStack_;  ///< The viewports to return to.
  int screenWidth_ = 0;
  int screenHeight_ = 0;

  bool drawing_ = false;  ///< To the screen or into a render target.
  bool inRenderTarget_ = false;
  bool in2d_ = false;
  bool in3d_ = false;

  // The parts of the 2-D set-up that still stand, which the next Begin2d may skip.
  bool viewSetBy2d_ = false;
  bool worldSetBy2d_ = false;
  bool projectionSetBy2d_ = false;
  bool device2dReady_ = false;
};

/// Enters a 2-D block and, if that succeeded, leaves it at the end of the scope.
class End2dGuard {
 public:
  End2dGuard() : began_(TRenderer::Instance().Begin2d()) {}
  ~End2dGuard() { Release(); }
  End2dGuard(const End2dGuard&) = delete;
  End2dGuard& operator=(const End2dGuard&) = delete;

  /// Whether this guard holds the block open.
  explicit operator bool() const { return began_; }

  /// Leaves the block early.
  void Release() {
    if (began_) TRenderer::Instance().End2d();
    began_ = false;
  }

 private:
  bool began_;
};

}  // namespace FH50
