#include "framework/minigames/sparklecomponent.h"

void mtCMinigameSparkleComponent::Play(const mtCHOGEntity& entity) {
  if (auto* sparkle = entity.GetComponent<mtCMinigameSparkleComponent>()) sparkle->Start();
}

void mtCMinigameSparkleComponent::Start() {
  effect_.Start("particles/sparkle.lua", GetEntityPosition(GetOwner()), parent_.get(), drawOrder_);
  state_ = State::kRunning;
}

void mtCMinigameSparkleComponent::Stop() {
  effect_.Stop();
  state_ = State::kEnded;
}

void mtCMinigameSparkleComponent::Rewind() {
  Stop();
  state_ = State::kIdle;
}

void mtCMinigameSparkleComponent::SetDrawOrder(int order) {
  drawOrder_ = order;
  effect_.SetDrawOrder(order);
}

void mtCMinigameSparkleComponent::AttachToParent(std::shared_ptr<mtISpriteBase> parent) {
  DetachFromParent();
  parent_ = std::move(parent);
}

void mtCMinigameSparkleComponent::Update(int /*elapsedMs*/) {
  if (effect_.IsDone()) Stop();
}
