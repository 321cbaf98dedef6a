#include "engine/core/models/skeletons/skeleton.h"

#include <utility>

#include "engine/core/models/meshes/skinmesh.h"
#include "engine/core/models/schema/skeleton.pb.h"
#include "engine/core/models/skeletons/skeletalanimation.h"
#include "engine/core/models/worldtransformscope.h"

namespace FH50 {
namespace {

struct Playing {
  std::shared_ptr<T3dAnimation> animation;
  float time;
  float weight;
};

std::vector<Playing> Advance(const T3dAnimationList& instances) {
  std::vector<Playing> playing;
  for (const std::shared_ptr<T3dAnimationInstance>& instance : instances.Items()) {
    if (!instance->GetAnimation() || instance->GetWeight() == 0) continue;
    instance->Update();
    if (auto animation = ResolveAnimation<T3dAnimation>(instance->GetAnimation())) {
      playing.push_back({std::move(animation), instance->GetPlayTime(), instance->GetWeight()});
    }
  }
  return playing;
}

std::optional<TBonePose> Blend(const std::vector<Playing>& playing, const TString& nodeName) {
  TBonePose sum;
  float totalWeight = 0;
  for (const auto& [animation, time, weight] : playing) {
    const std::optional<TBonePose> pose = animation->Evaluate(nodeName, time);
    if (!pose) continue;
    totalWeight += weight;
    sum.rotation += pose->rotation * weight;
    sum.translation += pose->translation * weight;
    sum.scale += pose->scale * weight;
  }
  if (totalWeight == 0) return std::nullopt;
  return TBonePose{sum.rotation.Normalize(), sum.translation / totalWeight, sum.scale / totalWeight};
}

}  // namespace

TSkeleton TSkeleton::CreateFromMessage(const FhProtoBuf::Skeleton& message) {
  std::vector<TBone> bones;
  for (const FhProtoBuf::Skeleton::Bone& bone : message.bones()) bones.push_back(TBone::FromMessage(bone));
  return {message.name(), std::move(bones)};
}

TSkeleton::TSkeleton(const TString& name, std::vector<TBone> bones) : name_(name), bones_(std::move(bones)) {
  for (size_t i = 0; i < bones_.size(); ++i) {
    byJointName_[bones_[i].GetJointName()] = i;
    byNodeName_[bones_[i].GetNodeName()] = i;
  }
  UpdateWorldMatrices();
}

void TSkeleton::WriteProto(FhProtoBuf::Skeleton& message) const {
  message.set_name(name_.Str());
  for (const TBone& bone : bones_) bone.WriteProto(*message.add_bones());
}

std::optional<size_t> TSkeleton::FindJoint(const TString& jointName) const {
  const auto found = byJointName_.find(jointName);
  return found == byJointName_.end() ? std::nullopt : std::optional(found->second);
}

void TSkeleton::ApplyAnimations(const T3dAnimationList& animations) {
  const std::vector<Playing> playing = Advance(animations);
  for (TBone& bone : bones_) bone.SetPose(Blend(playing, bone.GetNodeName()));
}

void TSkeleton::UpdateWorldMatrices() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const size_t parent = bones_[i].GetParentIndex();
    bones_[i].Update(parent != i && parent < bones_.size() ? &bones_[parent] : nullptr);
  }
}

void TSkeleton::DrawMesh(TMesh& mesh, const TString& attachmentBone) const {
  std::optional<TWorldTransformScope> atBone;
  if (const auto found = byNodeName_.find(attachmentBone); attachmentBone.HasText() && found != byNodeName_.end()) {
    atBone.emplace(bones_[found->second].GetWorldMatrix().Transpose() * TRenderer::Instance().GetWorldTransform());
  }
  if (auto* skin = ClassCast<TSkinMesh>(&mesh)) skin->Skin(*this);
  mesh.Draw();
}

}  // namespace FH50
