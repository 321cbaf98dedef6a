#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math/matrix.h"
#include "engine/core/models/meshes/mesh.h"

namespace FhProtoBuf {
class Skin;
}

namespace FH50 {

class TSkeleton;

/// The joints that move one vertex. The first weight of 0 ends the list; the weights are used as they are.
struct JointInfluence {
  static constexpr size_t kSlots = 4;
  static constexpr uint16_t kNoJoint = UINT16_MAX;

  std::array<uint16_t, kSlots> joints = {kNoJoint, kNoJoint, kNoJoint, kNoJoint};
  std::array<float, kSlots> weights = {1, 0, 0, 0};
};

/// A mesh that a skeleton deforms. Its vertices are those of the last `Skin`, and before that those of the inner mesh.
/// A joint that the skin or the skeleton does not have leaves its share of a vertex where it was modelled.
class TSkinMesh : public TMesh {
 public:
  FH50_CLASS(TSkinMesh, TMesh);

  /// Also registers the skin and its inner mesh. Null when the inner mesh cannot be built.
  static std::shared_ptr<TSkinMesh> CreateFromMessage(const TString& fileBase, const FhProtoBuf::Skin& message);

  /// There is an influence for each vertex and, in column-vector form, an inverse bind matrix for each joint name.
  TSkinMesh(const TString& name, std::shared_ptr<TMeshImpl> inner, std::vector<JointInfluence> influences,
            const std::vector<TMat4>& inverseBindMatrices, std::vector<TString> jointNames);

  void WriteProto(FhProtoBuf::Skin& message) const;

  /// Moves the vertices to the skeleton's present pose. Skeletons of one name must list their bones alike.
  void Skin(const TSkeleton& skeleton);

  Primitive GetPrimitive() const override { return inner_->GetPrimitive(); }
  std::span<const uint16_t> GetIndices() const override { return inner_->GetIndices(); }
  std::span<const TNormalVertex> GetLitVertices() const override { return litVertices_; }
  std::span<const TVertex> GetColorVertices() const override { return colourVertices_; }

 private:
  struct JointMatrices {
    TMat4 inverseBind;
    TMat4 skin = {};
    TMat4 normal = {};
  };
  /// For each joint, the index of its bone.
  using BoneTable = std::vector<std::optional<size_t>>;

  const BoneTable& GetBoneTable(const TSkeleton& skeleton);
  void UpdateJointMatrices(const TSkeleton& skeleton);
  const JointMatrices& GetJoint(uint16_t index) const;
  TVec3 SkinPosition(const JointInfluence& influence, const TVec3& position) const;
  TVec3 SkinNormal(const JointInfluence& influence, const TVec3& normal) const;

  const std::shared_ptr<TMeshImpl> inner_;
  std::vector<JointInfluence> influences_;
  std::vector<JointMatrices> joints_;
  const std::vector<TString> jointNames_;
  std::map<TString, BoneTable> boneTables_;  ///< By the name of the skeleton.
  std::vector<TNormalVertex> litVertices_;
  std::vector<TVertex> colourVertices_;
};

}  // namespace FH50
