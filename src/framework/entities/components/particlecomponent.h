#pragma once

#include "framework/entities/component.h"
#include "framework/entities/sceneeffect.h"

/// Runs the particle script named after the entity, from the scene's folder or else from "particles/".
class mtCParticleComponent final : public ComponentClass<mtCParticleComponent, mtISceneComponent> {
 public:
  static constexpr const char* kTypeName = "mtCParticleComponent";
  using ComponentClass::ComponentClass;

  /// An effect stops being active, and is no longer shown, when its script finishes. Activating it runs it again.
  bool IsActive() const { return effect_.IsRunning(); }
  void Activate();

  void SetDrawOrder(int order) override;
  bool IsVisible() const override { return visible_ && IsActive(); }
  void SetVisible(bool visible) override;
  mtPoint GetPosition() const override;
  void SetPosition(const mtPoint& position) override { effect_.SetPosition(position); }
  void AttachToParent(std::shared_ptr<mtISpriteBase> parent) override;
  void DetachFromParent() override { AttachToParent(nullptr); }

  void Init() override;
  void Update(int elapsedMs) override;
  bool WorksWithoutPicture() const override { return true; }

 private:
  TString script_;
  std::shared_ptr<mtISpriteBase> parent_;
  mtCSceneEffect effect_;
  int drawOrder_ = 0;
  bool visible_ = true;
};
