#pragma once

#include <memory>

#include "engine/core/assets/proxy.h"
#include "engine/core/models/containers/containerfile.h"
#include "engine/core/models/model.h"

namespace FH50 {

/// The model "file<name>"; null when the file fails to load or has no such model. Without `loadNow`, a file that is
/// not loaded yet gives a placeholder.
std::shared_ptr<TModel> FindModel(const TString& name, bool loadNow);

/// Stands for a model of a file that is not loaded yet. If there turns out to be none, it is an empty model.
class TProxyModel : public TProxy<TModel, TContainerFile> {
 public:
  FH50_CLASS(TProxyModel, TModel);

  using TProxy::TProxy;

  const TMat4& GetTransform() const override;
  MeshDataList& GetMeshData() override;
  void Draw(const MeshDataList& meshes, const T3dAnimationList& animations, const TMat4& world) override;
  void WriteProto(FhProtoBuf::Model& message) const override;
  bool DoLoad() override;

 private:
  std::shared_ptr<TModel> FindIn(TContainerFile& file, const TString& objectName) const override;

  MeshDataList noMeshes_;
};

}  // namespace FH50
