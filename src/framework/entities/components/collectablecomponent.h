#pragma once

#include <functional>

#include "framework/entities/component.h"

/// Makes an entity something that the player collects, once.
class mtICollectableComponent : public mtIMouseOverComponent {
 public:
  using FncCollectionAction = std::function<void(mtCHOGEntity&)>;
  using mtIMouseOverComponent::mtIMouseOverComponent;

  /// Sets what is told of every collection; an empty action removes it.
  static void SetCollectionAction(FncCollectionAction action);
  /// Starts the collect animation of the component's entity. False when it has none or it has been started before.
  static bool StartCollectAnimation(const mtIComponent& component);

  bool IsCollected() const { return collected_; }
  /// False when the entity had been collected before. This is the bookkeeping alone: see CollectEntity.
  bool Collect();
  /// Puts the entity back into the scene.
  void Uncollect();
  /// Whether a collected entity leaves the scene and flies to its list.
  virtual bool IsTakenAway() const { return true; }

  bool HitTest(const mtPoint& point) const override;
  bool OnClick() override;
  void Save(TString& text) override;
  void Load(TString& reader) override;

 protected:
  virtual void OnCollect() {}
  /// Runs in every Uncollect.
  virtual void OnReset(bool /*wasCollected*/) {}

 private:
  bool collected_ = false;
};
