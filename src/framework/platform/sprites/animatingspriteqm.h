#pragma once

#include <optional>

#include "engine/core/sprites/animatedsprite.h"
#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/sprites/enginesprite.h"

/// Plays an animated texture on the clock of the engine's screen.
class mtCAnimatingSpriteQM final : public mtCEngineSprite<mtIAnimatingSprite, FH50::TAnimatedSprite> {
 public:
  explicit mtCAnimatingSpriteQM(const TString& name);

  void SetVisible(bool visible) override;
  void SetActive(bool active) override;

  void Play() override;
  void Stop() override { engineSprite_->StopAnimation(); }
  bool IsPlaying() const override { return engineSprite_->IsPlaying(); }
  bool IsLooping() const override;
  int GetFrame() const override { return engineSprite_->GetFrame(); }
  void Zoom(float factor, int dx, int dy) override;

  mtPoint GetBoundsCentre() const override;
  bool HitTest(const mtPoint& point, int threshold) override;
  bool HitTestAt(const std::shared_ptr<mtISpriteBase>& other) override;

 private:
  FH50::TDrawSpec GetParentSpec() const;

  std::optional<SpritePlacement> zoomBase_;
};
