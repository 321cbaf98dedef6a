#pragma once

#include <optional>

#include "engine/core/models/model.h"
#include "engine/core/models/skeletons/skeleton.h"

namespace FH50 {

/// A model in which nothing moves.
class TModelImpl : public TModel {
 public:
  FH50_CLASS(TModelImpl, TModel);

  /// Also registers the model. Its meshes must be registered already; a piece whose mesh is not is left out.
  static std::shared_ptr<TModel> CreateFromMessage(const TString& fileBase, const FhProtoBuf::Model& message);

  TModelImpl(const TString& name, const MeshDataList& meshes, const TMat4& transform)
      : TModel(name), meshData_(meshes), transform_(transform) {}

  const TMat4& GetTransform() const override { return transform_; }
  MeshDataList& GetMeshData() override { return meshData_; }
  void Draw(const MeshDataList& meshes, const T3dAnimationList& animations, const TMat4& world) override;
  void WriteProto(FhProtoBuf::Model& message) const override;

 protected:
  virtual void DrawPiece(const TModelMeshData& piece) const;

 private:
  MeshDataList meshData_;
  TMat4 transform_;
};

/// A model with a skeleton of its own, which every draw poses afresh for the instance in hand.
class TSkinnedModel : public TModelImpl {
 public:
  FH50_CLASS(TSkinnedModel, TModelImpl);

  /// As that of `TModelImpl`, which it leaves a message without a skeleton to.
  static std::shared_ptr<TModel> CreateFromMessage(const TString& fileBase, const FhProtoBuf::Model& message);

  /// Without a skeleton it behaves as its base.
  TSkinnedModel(const TString& name, std::optional<TSkeleton> skeleton, const MeshDataList& meshes,
                const TMat4& transform)
      : TModelImpl(name, meshes, transform), skeleton_(std::move(skeleton)) {}

  void Draw(const MeshDataList& meshes, const T3dAnimationList& animations, const TMat4& world) override;
  void WriteProto(FhProtoBuf::Model& message) const override;

 private:
  void DrawPiece(const TModelMeshData& piece) const override;

  std::optional<TSkeleton> skeleton_;
};

}  // namespace FH50
