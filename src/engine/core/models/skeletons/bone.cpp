#include "engine/core/models/skeletons/bone.h"

#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/models/schema/skeleton.pb.h"
#include "engine/core/models/skeletons/quaternion.h"

namespace FH50 {
namespace {

constexpr TVec3 kUnscaled(1, 1, 1);

TMat4 Compose(const TVec4& rotation, const TVec3& translation, const TVec3& scale) {
  TMat4 matrix = QuatToMatrix(rotation);
  for (int axis = 0; axis < 3; ++axis) SetColumn(matrix, axis, GetColumn(matrix, axis) * scale[axis]);
  SetColumn(matrix, kTranslationColumn, translation);
  return matrix;
}

}  // namespace

TBone TBone::FromMessage(const FhProtoBuf::Skeleton_Bone& message) {
  return {message.name(), message.node_name(), static_cast<uint32_t>(message.parent_index()),
          Compose(ProtoToVec4(message.rotation().xyzw()), ProtoToVec3(message.position()), kUnscaled)};
}

void TBone::WriteProto(FhProtoBuf::Skeleton_Bone& message) const {
  message.set_name(jointName_.Str());
  message.set_node_name(nodeName_.Str());
  if (parentIndex_ != 0) message.set_parent_index(static_cast<int32_t>(parentIndex_));
  Vec3ToProto(GetColumn(restMatrix_, kTranslationColumn), *message.mutable_position());
  Vec4ToProto(QuatFromMatrix(restMatrix_), *message.mutable_rotation()->mutable_xyzw());
}

void TBone::Update(const TBone* parent) {
  const TMat4 local =
      pose_ ? Compose(pose_->rotation, pose_->translation, parent ? pose_->scale : kUnscaled) : restMatrix_;
  worldMatrix_ = parent ? parent->worldMatrix_ * local : local;
}

}  // namespace FH50
