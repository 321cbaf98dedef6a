#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/models/skeletons/3danimationinstance.h"
#include "engine/core/models/skeletons/bone.h"

namespace FhProtoBuf {
class Skeleton;
}

namespace FH50 {

class TMesh;

/// The bones of a model and their present pose.
///
/// Parents belong before their children, or the children lag a pass behind. A bone whose parent index is its own, or
/// no bone's, is a root. Of two bones with one name, the later is found.
class TSkeleton {
 public:
  static TSkeleton CreateFromMessage(const FhProtoBuf::Skeleton& message);

  /// Starts at rest.
  TSkeleton(const TString& name, std::vector<TBone> bones);

  void WriteProto(FhProtoBuf::Skeleton& message) const;

  const TString& GetName() const { return name_; }
  const std::vector<TBone>& GetBones() const { return bones_; }
  /// The index of the bone with that joint name.
  std::optional<size_t> FindJoint(const TString& jointName) const;

  /// Gives each bone the weighted mean of the poses that the animations have for it, or else no pose.
  void ApplyAnimations(const T3dAnimationList& animations);
  void UpdateWorldMatrices();

  /// Deforms a skin, and draws the mesh at the bone with that node name or, if there is none, where the model is.
  void DrawMesh(TMesh& mesh, const TString& attachmentBone) const;

 private:
  TString name_;
  std::vector<TBone> bones_;
  std::map<TString, size_t> byJointName_;
  std::map<TString, size_t> byNodeName_;
};

}  // namespace FH50
