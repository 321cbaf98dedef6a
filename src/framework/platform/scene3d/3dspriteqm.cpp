#include "framework/platform/scene3d/3dspriteqm.h"

#include <utility>

#include "engine/core/models/modelinstance.h"
#include "framework/platform/scene3d/3ddataqm.h"

mtC3dAnimationQM::mtC3dAnimationQM(std::shared_ptr<mtI3dAnimData> data)
    : data_(std::move(data)),
      instance_(FH50::T3dAnimationInstance::Create(static_cast<mtC3dAnimDataQM&>(*data_).animation,
                                                   FH50::PlayMode::kLoop, /*startTime=*/0, /*weight=*/1, nullptr)) {}

mtC3dSpriteQM::mtC3dSpriteQM(std::shared_ptr<mtI3dModelData> data)
    : data_(std::move(data)), instance_(FH50::TModelInstance::Create(static_cast<mtC3dModelDataQM&>(*data_).model)) {}

void mtC3dSpriteQM::Draw() { instance_->Draw(); }

void mtC3dSpriteQM::PlayAnimation(const std::shared_ptr<mtI3dAnimation>& animation) {
  instance_->GetAnimations().PushBack(static_cast<mtC3dAnimationQM&>(*animation).GetInstance());
  animations_.push_back(animation);
}

void mtC3dSpriteQM::UpdateTransform() {
  // Models are built with z up; the extra quarter and half turn stand them upright.
  instance_->GetTransform() = FH50::TMat4()
                                  .Scale(scale, scale, scale)
                                  .RotateX(rotation.x + kPi / 2)
                                  .RotateY(rotation.y)
                                  .RotateZ(rotation.z + kPi)
                                  .Translate({position.x, -position.y, position.z});
}

std::shared_ptr<mtI3dAnimation> Create3dAnimation(const std::shared_ptr<mtI3dAnimData>& data) {
  return std::make_shared<mtC3dAnimationQM>(data);
}

std::shared_ptr<mtI3dSprite> Create3dSprite(const std::shared_ptr<mtI3dModelData>& data) {
  return std::make_shared<mtC3dSpriteQM>(data);
}
