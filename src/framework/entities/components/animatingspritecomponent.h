#pragma once

#include <memory>

#include "framework/entities/component.h"

class mtIAnimatingSprite;

/// Plays the animation named after the entity in the scene's folder. It runs all the time; with the parameter
/// "collectAnimation=1", which any object may have, it waits unseen until the entity is collected.
class mtCAnimatingSpriteComponent final : public ComponentClass<mtCAnimatingSpriteComponent, mtISceneComponent> {
 public:
  static constexpr const char* kTypeName = "mtCAnimatingSpriteComponent";
  static constexpr const char* kCollectParameter = "collectAnimation";
  using ComponentClass::ComponentClass;

  bool HasCollectAnimation() const { return isCollectAnimation_ && sprite_; }
  bool IsCollectAnimationStarted() const { return started_; }
  /// With `blockInput`, the scene takes no clicks until the animation has ended.
  void StartCollectAnimation(bool blockInput);
  void ClearCollectAnimationStarted();
  /// Plays from the beginning.
  void Restart();

  void SetDrawOrder(int order) override;
  bool IsVisible() const override;
  void SetVisible(bool visible) override;
  mtPoint GetPosition() const override;
  void SetPosition(const mtPoint& position) override;
  void AttachToParent(std::shared_ptr<mtISpriteBase> parent) override;
  void DetachFromParent() override;

  void Init() override;
  void Update(int elapsedMs) override;
  bool WorksWithoutPicture() const override { return true; }

 private:
  std::shared_ptr<mtIAnimatingSprite> sprite_;
  bool isCollectAnimation_ = false;
  bool started_ = false;
  bool blocksInput_ = false;
};
