#pragma once

#include <memory>

#include "engine/core/base/list.h"
#include "engine/core/math/matrix.h"
#include "engine/core/models/modelasset.h"
#include "engine/core/models/skeletons/3danimationinstance.h"

namespace FhProtoBuf {
class Model;
}

namespace FH50 {

class TEffect;
class TMesh;

/// Meshes and the effects to draw them with. A model is shared by all who show it; `TModelInstance` places and
/// animates it.
class TModel : public TModelAsset {
 public:
  FH50_CLASS(TModel, TAsset);

  /// One piece of a model.
  struct TModelMeshData {
    std::shared_ptr<TMesh> mesh;
    /// The node name of the bone that carries the mesh; empty for none.
    TString attachmentBone = {};
    /// Without one the mesh is not drawn.
    std::shared_ptr<TEffect> effect = {};
    /// Model files store it; it means nothing to the engine.
    bool flag = true;

    /// Sorting a list brings the pieces of one mesh together.
    bool operator<(const TModelMeshData& other) const { return mesh < other.mesh; }
  };
  /// In drawing order.
  using MeshDataList = TQmLinkList<TModelMeshData>;

  /// The model that a placeholder stands for; null for every other model.
  virtual std::shared_ptr<TModel> GetTarget() const { return nullptr; }
  /// A placeholder is also of the kind of its target.
  bool IsKindOf(TClassId id) const override;

  /// Where a new instance starts. Drawing does not apply it.
  virtual const TMat4& GetTransform() const = 0;
  /// No model follows its bones for a caller: always the identity.
  TMat4 GetBoneTransform(const TString& /*bone*/, const T3dAnimationList& /*animations*/) const { return {}; }

  virtual MeshDataList& GetMeshData() = 0;
  /// The first piece whose mesh has that name, or null.
  TModelMeshData* FindMeshData(const TString& meshName);

  /// Draws `meshes`, an instance's copy of the pieces, inside a 3-D block.
  virtual void Draw(const MeshDataList& meshes, const T3dAnimationList& animations, const TMat4& world) = 0;

  virtual void WriteProto(FhProtoBuf::Model& message) const = 0;

 protected:
  using TModelAsset::TModelAsset;
};

/// The first piece whose mesh has that name, or the end of the list.
TModel::MeshDataList::Iterator FindByMeshName(TModel::MeshDataList& list, const TString& meshName);

}  // namespace FH50
