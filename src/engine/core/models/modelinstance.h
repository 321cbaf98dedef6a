#pragma once

#include <memory>

#include "engine/core/models/model.h"

namespace FH50 {

/// One placed and animated showing of a model. It shares the model's meshes but has effects of its own, so its shading
/// can be changed alone. Main thread only.
class TModelInstance {
 public:
  /// Without a model, the instance is nameless and draws nothing.
  static std::shared_ptr<TModelInstance> Create(std::shared_ptr<TModel> model);

  explicit TModelInstance(std::shared_ptr<TModel> model);

  TString GetName() const;
  T3dAnimationList& GetAnimations() { return animations_; }
  /// The world transform; at first the model's.
  TMat4& GetTransform() { return transform_; }
  TMat4 GetBoneTransform(const TString& bone) const;

  /// Poses the model by the animations as they stand, and draws it inside a 3-D block.
  void Draw();

  TModel::MeshDataList& GetMeshData() { return meshData_; }
  /// The first piece whose mesh has that name, or null.
  TModel::TModelMeshData* FindMeshData(const TString& meshName);
  /// False when a mesh of that name is there already. The piece's effect is shared, not copied.
  bool AddMeshData(const TModel::TModelMeshData& piece);
  /// Removes the first piece whose mesh has that name; false when there is none.
  bool RemoveMeshData(const TString& meshName);

 private:
  const std::shared_ptr<TModel> model_;
  T3dAnimationList animations_;
  TMat4 transform_;
  TModel::MeshDataList meshData_;
};

}  // namespace FH50
