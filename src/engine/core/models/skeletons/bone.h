#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/base/string.h"
#include "engine/core/math/matrix.h"

namespace FhProtoBuf {
class Skeleton_Bone;
}

namespace FH50 {

/// Where an animation puts a bone, relative to its parent.
struct TBonePose {
  TVec4 rotation;
  TVec3 translation;
  TVec3 scale;
};

/// One joint of a skeleton. Its matrices are in column-vector form (see quaternion.h).
class TBone {
 public:
  static constexpr uint32_t kNoParent = UINT32_MAX;

  /// Skins know a bone by its joint name; animations and attached meshes by its node name.
  TBone(const TString& jointName, const TString& nodeName, uint32_t parentIndex, const TMat4& restMatrix)
      : jointName_(jointName), nodeName_(nodeName), parentIndex_(parentIndex), restMatrix_(restMatrix) {}

  static TBone FromMessage(const FhProtoBuf::Skeleton_Bone& message);
  /// Of the rest matrix, only rotation and translation are stored.
  void WriteProto(FhProtoBuf::Skeleton_Bone& message) const;

  const TString& GetJointName() const { return jointName_; }
  const TString& GetNodeName() const { return nodeName_; }
  uint32_t GetParentIndex() const { return parentIndex_; }
  /// In the space of the model, as of the last `Update`.
  const TMat4& GetWorldMatrix() const { return worldMatrix_; }

  /// Without a pose the bone is at rest.
  void SetPose(const std::optional<TBonePose>& pose) { pose_ = pose; }
  /// Computes the world matrix. A root, whose `parent` is null, ignores the scale of its pose.
  void Update(const TBone* parent);

 private:
  TString jointName_;
  TString nodeName_;
  uint32_t parentIndex_;
  TMat4 restMatrix_;
  std::optional<TBonePose> pose_;
  TMat4 worldMatrix_;
};

}  // namespace FH50
