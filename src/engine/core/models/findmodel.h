#pragma once

#include <memory>
#include <optional>

#include "engine/core/models/model.h"

namespace FH50 {

class TContainerFile;

/// The model "file<name>"; null when the file fails to load or has no such model. Without `loadNow`, a file that is
/// not loaded yet gives a placeholder.
std::shared_ptr<TModel> FindModel(const TString& name, bool loadNow);

/// Stands for a model of a file that is not loaded yet, and waits for the file when it is first asked anything about
/// the model. If there turns out to be none, it is an empty model for good.
class TProxyModel : public TModel {
 public:
  FH50_CLASS(TProxyModel, TModel);

  /// `name` is the whole "file<name>".
  TProxyModel(const TString& name, std::shared_ptr<TContainerFile> file);

  std::shared_ptr<TModel> GetTarget() const override;
  const TMat4& GetTransform() const override;
  MeshDataList& GetMeshData() override;
  void Draw(const MeshDataList& meshes, const T3dAnimationList& animations, const TMat4& world) override;
  void WriteProto(FhProtoBuf::Model& message) const override;
  bool DoLoad() override;

 private:
  const std::shared_ptr<TContainerFile> file_;
  mutable std::optional<std::shared_ptr<TModel>> resolved_;
  MeshDataList noMeshes_;
};

}  // namespace FH50
