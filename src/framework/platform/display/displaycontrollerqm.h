#pragma once

#include <memory>

#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/display/screenmode.h"

class mtCDisplayControllerQM final : public mtIDisplayController {
 public:
  mtCDisplayControllerQM();

  void StartDisplay() override;
  void Update() override;
  void DrawFrame() override;

  void SetFullScreen(bool fullScreen) override;
  void OnFullScreenChanged(bool reported) override;
  bool IsFullScreen() const override;
  bool CanRunWindowed() const override;
  bool CanToggleFullScreen() const override { return true; }

  void AttachSceneSprite(const std::shared_ptr<mtIEmptySprite>& sprite) override;
  void AttachOverlaySprite(const std::shared_ptr<mtIAnimatingSprite>& sprite) override;
  mtIEmptySprite& GetOverlayRoot() const override { return *overlayRoot_; }

  mtPoint GetDisplaySize() const override { return displaySize_; }
  mtPoint GetSceneSize() const override { return useWideScene_ ? sceneSizes_.wide : sceneSizes_.normal; }

 private:
  void ApplyStartMode();
  void SetMode(const mtPoint& size, bool fullScreen);
  void ApplyRootScale();

  std::shared_ptr<mtIEmptySprite> sceneRoot_;
  std::shared_ptr<mtIEmptySprite> overlayRoot_;
  std::weak_ptr<mtIEmptySprite> sceneSprite_;
  SceneSizes sceneSizes_;
  DisplaySizes targetSizes_;
  mtPoint displaySize_;
  bool isFullScreen_ = false;  ///< As the engine last reported it.
  bool useWideScene_ = false;
  bool modeSetOnce_ = false;
  bool fullScreenPending_ = false;
};
