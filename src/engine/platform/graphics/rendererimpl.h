#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/base/string.h"
#include "engine/core/math/matrix.h"
#include "engine/core/math/rect.h"
#include "engine/core/render/rendererstate.h"
#include "engine/core/render/vertex.h"

namespace FH50 {

class TDeviceStates;
class TRenderer;
class TTexture;
class TToonShading;

/// The events in a device's life. Start-up goes through created, resetting and ready; a loss through lost,
/// resetting and ready; shutdown through lost and destroyed.
enum class DeviceStage { kReady = 0, kResetting = 1, kCreated = 2, kLost = 3, kDestroyed = 4 };

/// The renderer's side of the graphics device. `TRenderer` keeps the books and checks the order of calls;
/// this class turns them into device calls. A call that fails is logged, and drawing goes on.
///
/// Main thread only, except where a function says otherwise.
class TRendererImpl {
 public:
  /// Starts the device framework.
  explicit TRendererImpl(TRenderer& renderer);
  /// Shuts it down, which destroys the device and the window.
  ~TRendererImpl();
  TRendererImpl(const TRendererImpl&) = delete;
  TRendererImpl& operator=(const TRendererImpl&) = delete;

  /// Null while there is no renderer.
  static TRendererImpl* Instance();

  // The device's life

  /// Follows the device through `stage`. While it is destroyed the background loader is held.
  void CreateDeviceObjects(DeviceStage stage);
  /// False from the moment a scene finds the device lost until it is reset. Any thread may ask.
  bool IsDeviceReady() const { return !deviceLost_; }

  void SetOption(const TString& key, const TString& value);
  /// Any thread may ask.
  static TString QueryStatus(const TString& key);

  /// Starts or stops collecting the device's texture statistics, which `DumpResourceStats` logs.
  void EnableResourceQuery(bool on);
  void DumpResourceStats();

  // What the device can do. Any thread may ask.

  static bool RequiresSquareTextures();
  static bool RequiresPowerOfTwoTextures();
  static uint32_t GetMaxPrimitiveCount();

  /// Changes the count of bytes in device textures, which never falls below 0, and returns it. Any thread.
  int64_t AdjustTextureMemory(int64_t delta);

  // Scenes and draws

  /// The state that the next draw will use.
  TRendererState& GetState() { return requested_; }
  /// Forgets what the device was told, so that the next draw sends every state.
  void InvalidateStateCaches();

  bool BeginScene();
  void EndScene();
  bool Set2dDeviceStates();
  bool Set3dDeviceStates();

  void DrawVertices(Primitive primitive, const TVertexArrayRef& vertices);
  void DrawIndexedVertices(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices);

  /// Writes `colour` into a rectangle of `texture` or, without one, of the current target. The rectangle
  /// must lie inside it.
  void FillRect(const TRect& rect, const TColor& colour, TTexture* texture);
  void ClearDepth(float z);

  /// Makes a render-target texture the target and begins a scene. Nothing has changed after a failure.
  bool BeginRenderTarget(TTexture& texture);
  void EndRenderTarget();

  // Space

  /// Gives the size of the game's picture, and makes all of it the viewport.
  void SetTargetSize(int32_t width, int32_t height);
  const TRect& GetTargetRect() const { return targetRect_; }
  /// Keeps the previous viewport when the device refuses this one.
  void SetViewport(const TRect& rect);
  const TRect& GetViewport() const { return viewport_; }
  void SetScissorRect(const TRect& rect);

  TMat4 GetWorldTransform() const;
  TMat4 GetViewTransform() const;
  TMat4 GetProjectionTransform() const;
  void SetWorldTransform(const TMat4& matrix);
  void SetViewTransform(const TMat4& matrix);
  void SetProjectionTransform(const TMat4& matrix);
  /// Projects one unit to one pixel of the viewport, with y pointing down.
  void Set2dProjection(float nearZ, float farZ);

  // The mouse cursor

  /// Loads the texture if need be. Does nothing for an empty one.
  void SetCursorTexture(const std::shared_ptr<TTexture>& texture, int32_t hotSpotX, int32_t hotSpotY);
  /// Relative to the game's picture.
  TPoint GetCursorClientPos() const;
  /// Moves the cursor, unless `x` is -1, and returns `GetCursorClientPos`.
  TPoint SetCursorPosition(int32_t x, int32_t y);

 private:
  void RestartDevice();
  void ReleaseDeviceObjects();
  void PauseLoader();
  void ResumeLoader();

  void Draw(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices);
  void DrawFilledQuad(const TRect& rect, const TColor& colour);
  void LeaveRenderTarget();

  bool ApplyViewport(const TRect& rect) const;
  void ApplyScissorRect() const;
  TPoint GetCenteringOffset() const;
  std::optional<float> GetViewScale() const;

  TRenderer& renderer_;
  TRendererState requested_;
  std::unique_ptr<TDeviceStates> deviceStates_;
  std::unique_ptr<TToonShading> toonShading_;

  DeviceStage lastStage_ = DeviceStage::kReady;
  std::atomic<bool> deviceLost_ = false;
  bool loaderPaused_ = false;
  bool collectingResourceStats_ = false;
  std::atomic<int64_t> textureMemory_ = 0;

  TRect targetRect_;
  std::optional<TRect> screenRect_;  ///< The screen's target rectangle, while a texture is the target.
  TRect viewport_;
  std::optional<TRect> scissorRect_;
};

}  // namespace FH50
