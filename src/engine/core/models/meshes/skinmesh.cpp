#include "engine/core/models/meshes/skinmesh.h"

#include <algorithm>
#include <utility>

#include "engine/core/models/containers/objectnames.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/models/schema/skin.pb.h"
#include "engine/core/models/skeletons/skeleton.h"

namespace FH50 {
namespace {

JointInfluence ReadInfluence(const FhProtoBuf::Skin::VertexSkinData& message) {
  JointInfluence influence;
  const int count = std::min({message.joint_indices_size(), message.weights_size(), int{JointInfluence::kSlots}});
  for (int slot = 0; slot < count; ++slot) {
    influence.joints[slot] = static_cast<uint16_t>(message.joint_indices(slot));
    influence.weights[slot] = message.weights(slot);
  }
  return influence;
}

template <typename Visit>
void ForEachJoint(const JointInfluence& influence, const Visit& visit) {
  for (size_t slot = 0; slot < JointInfluence::kSlots && influence.weights[slot] != 0; ++slot) {
    visit(influence.joints[slot], influence.weights[slot]);
  }
}

}  // namespace

std::shared_ptr<TSkinMesh> TSkinMesh::CreateFromMessage(const TString& fileBase, const FhProtoBuf::Skin& message) {
  std::shared_ptr<TMeshImpl> inner = TMeshImpl::CreateFromMessage(fileBase, message.mesh());
  if (!inner) return nullptr;
  std::vector<JointInfluence> influences;
  for (const auto& influence : message.vertex_influences()) influences.push_back(ReadInfluence(influence));
  std::vector<TMat4> matrices;
  for (const FhProtoBuf::Mat4& matrix : message.inverse_bind_matrices()) matrices.push_back(ProtoToMat4(matrix));
  std::vector<TString> names(message.joint_names().begin(), message.joint_names().end());
  return RegisterObject(fileBase, std::make_shared<TSkinMesh>(message.name(), std::move(inner), std::move(influences),
                                                              matrices, std::move(names)));
}

TSkinMesh::TSkinMesh(const TString& name, std::shared_ptr<TMeshImpl> inner, std::vector<JointInfluence> influences,
                     const std::vector<TMat4>& inverseBindMatrices, std::vector<TString> jointNames)
    : TMesh(name),
      inner_(std::move(inner)),
      influences_(std::move(influences)),
      jointNames_(std::move(jointNames)),
      litVertices_(inner_->GetLitVertices().begin(), inner_->GetLitVertices().end()),
      colourVertices_(inner_->GetColorVertices().begin(), inner_->GetColorVertices().end()) {
  influences_.resize(inner_->GetVertexCount());
  for (const TMat4& matrix : inverseBindMatrices) joints_.push_back({matrix});
}

void TSkinMesh::WriteProto(FhProtoBuf::Skin& message) const {
  message.set_name(GetName().Str());
  for (const JointInfluence& influence : influences_) {
    FhProtoBuf::Skin::VertexSkinData& written = *message.add_vertex_influences();
    ForEachJoint(influence, [&](uint16_t joint, float weight) {
      written.add_joint_indices(joint);
      written.add_weights(weight);
    });
  }
  inner_->WriteProto(*message.mutable_mesh());
  for (const TString& name : jointNames_) message.add_joint_names(name.Str());
  for (const JointMatrices& joint : joints_) Mat4ToProto(joint.inverseBind, *message.add_inverse_bind_matrices());
}

void TSkinMesh::Skin(const TSkeleton& skeleton) {
  UpdateJointMatrices(skeleton);
  const std::span<const TNormalVertex> lit = inner_->GetLitVertices();
  for (size_t i = 0; i < lit.size(); ++i) {
    litVertices_[i].position = SkinPosition(influences_[i], lit[i].position);
    litVertices_[i].normal = SkinNormal(influences_[i], lit[i].normal);
  }
  const std::span<const TVertex> coloured = inner_->GetColorVertices();
  for (size_t i = 0; i < coloured.size(); ++i) {
    colourVertices_[i].position = SkinPosition(influences_[i], coloured[i].position);
  }
}

const TSkinMesh::BoneTable& TSkinMesh::GetBoneTable(const TSkeleton& skeleton) {
  const auto [entry, isNew] = boneTables_.try_emplace(skeleton.GetName());
  if (isNew) {
    for (const TString& name : jointNames_) entry->second.push_back(skeleton.FindJoint(name));
    entry->second.resize(joints_.size());
  }
  return entry->second;
}

void TSkinMesh::UpdateJointMatrices(const TSkeleton& skeleton) {
  const BoneTable& table = GetBoneTable(skeleton);
  const std::vector<TBone>& bones = skeleton.GetBones();
  for (size_t i = 0; i < joints_.size(); ++i) {
    JointMatrices& joint = joints_[i];
    const bool hasBone = table[i] && *table[i] < bones.size();
    joint.skin = hasBone ? bones[*table[i]].GetWorldMatrix() * joint.inverseBind : kIdentityMat4;
    joint.normal = joint.skin.Inverse().Transpose();
  }
}

const TSkinMesh::JointMatrices& TSkinMesh::GetJoint(uint16_t index) const {
  static constexpr JointMatrices kUnmoved{kIdentityMat4, kIdentityMat4, kIdentityMat4};
  return index < joints_.size() ? joints_[index] : kUnmoved;
}

TVec3 TSkinMesh::SkinPosition(const JointInfluence& influence, const TVec3& position) const {
  TVec3 sum;
  ForEachJoint(influence, [&](uint16_t joint, float weight) {
    sum += TMat4::TransformPointTransposed(GetJoint(joint).skin, position) * weight;
  });
  return sum;
}

TVec3 TSkinMesh::SkinNormal(const JointInfluence& influence, const TVec3& normal) const {
  TVec3 sum;
  ForEachJoint(influence, [&](uint16_t joint, float weight) {
    sum += TMat4::TransformPointTransposed(GetJoint(joint).normal, normal).Normalize() * weight;
  });
  return sum.Normalize();
}

}  // namespace FH50
