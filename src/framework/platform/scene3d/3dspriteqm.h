#pragma once

#include <memory>
#include <vector>

#include "framework/platform/scene3d/3dsprite.h"

namespace FH50 {
class T3dAnimationInstance;
class TModelInstance;
}  // namespace FH50

// Both hold on to their data, which keeps it in its cache.

class mtC3dAnimationQM final : public mtI3dAnimation {
 public:
  explicit mtC3dAnimationQM(std::shared_ptr<mtI3dAnimData> data);

  const std::shared_ptr<FH50::T3dAnimationInstance>& GetInstance() const { return instance_; }

 private:
  const std::shared_ptr<mtI3dAnimData> data_;
  const std::shared_ptr<FH50::T3dAnimationInstance> instance_;
};

class mtC3dSpriteQM final : public mtI3dSprite {
 public:
  explicit mtC3dSpriteQM(std::shared_ptr<mtI3dModelData> data);

  void Draw() override;
  void PlayAnimation(const std::shared_ptr<mtI3dAnimation>& animation) override;
  void UpdateTransform() override;

 private:
  const std::shared_ptr<mtI3dModelData> data_;
  const std::shared_ptr<FH50::TModelInstance> instance_;
  std::vector<std::shared_ptr<mtI3dAnimation>> animations_;
};
