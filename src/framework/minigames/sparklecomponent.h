#pragma once

#include <memory>

#include "framework/entities/entity.h"
#include "framework/entities/sceneeffect.h"

/// A short sparkle over a mini-game piece: when the player solves it, and once more when the scene is complete.
class mtCMinigameSparkleComponent final : public ComponentClass<mtCMinigameSparkleComponent, mtISceneComponent> {
 public:
  static constexpr const char* kTypeName = "mtCMinigameSparkleComponent";
  using ComponentClass::ComponentClass;

  enum class State { kIdle = 0, kRunning = 1, kEnded = 2 };

  /// Starts the entity's sparkle, when it has one.
  static void Play(const mtCHOGEntity& entity);

  State GetState() const { return state_; }
  /// Replaces a sparkle that is running.
  void Start();
  void Stop();
  /// Stops, and counts as never started.
  void Rewind();

  void SetDrawOrder(int order) override;
  // A sparkle stays where it started, and shows and hides itself.
  bool IsVisible() const override { return false; }
  void SetVisible(bool /*visible*/) override {}
  mtPoint GetPosition() const override { return {}; }
  void SetPosition(const mtPoint& /*position*/) override {}
  /// For the next sparkle; a running one is no longer shown.
  void AttachToParent(std::shared_ptr<mtISpriteBase> parent) override;
  void DetachFromParent() override { effect_.SetParent(nullptr); }

  void Update(int elapsedMs) override;

 private:
  std::shared_ptr<mtISpriteBase> parent_;
  mtCSceneEffect effect_;
  State state_ = State::kIdle;
  int drawOrder_ = 0;
};
