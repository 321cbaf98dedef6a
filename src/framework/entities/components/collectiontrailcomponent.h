#pragma once

#include <functional>
#include <memory>

#include "framework/entities/component.h"
#include "framework/entities/sceneeffect.h"

class mtIPath;
class mtISprite;

/// The sparkling trail on which a collected entity flies to its list. Points are in scene units on the screen.
class mtCCollectionTrailComponent final : public ComponentClass<mtCCollectionTrailComponent> {
 public:
  static constexpr const char* kTypeName = "mtCCollectionTrailComponent";
  static constexpr const char* kTrailScript = "particles/collectTrail.lua";

  explicit mtCCollectionTrailComponent(mtCHOGEntity& owner);
  ~mtCCollectionTrailComponent() override;

  /// Starts the effect at the entity.
  void StartTrailEffect(const TString& script);
  /// Sets the sprite that the trail is drawn under.
  void SetTrailParent(std::shared_ptr<mtISpriteBase> parent);
  /// Lets a copy of the entity's picture ride on the trail. Call it after SetTrailParent.
  void CarryPicture();
  void FlyTo(const mtPoint& target, int flightMs, std::function<void()> onArrival);
  /// Ends a flight as if its time had passed.
  void Arrive();

  void Update(int elapsedMs) override;

 private:
  void ShrinkPicture();

  std::shared_ptr<mtISpriteBase> parent_;
  mtCSceneEffect effect_;
  std::shared_ptr<mtISprite> picture_;
  std::unique_ptr<mtIPath> path_;
  std::function<void()> onArrival_;
  float progress_ = 0.0f;
  float flightMs_ = 1.0f;
};
