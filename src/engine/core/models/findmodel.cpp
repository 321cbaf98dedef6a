#include "engine/core/models/findmodel.h"

#include "engine/core/base/log.h"

namespace FH50 {

std::shared_ptr<TModel> FindModel(const TString& name, bool loadNow) {
  const int opening = name.FindLastChar(U'<');
  if (opening == TString::kNotFound || name.FindLastChar(U'>') < opening) return nullptr;

  const std::shared_ptr<TContainerFile> file = TContainerFile::Get(name.Substring(0, opening), loadNow);
  if (!file) return nullptr;
  if (file->IsLoaded()) {
    const TString modelName = ExtractAngleName(name);
    std::shared_ptr<TModel> model = file->GetModel(modelName);
    if (!model) LogFormat("ERROR: Model file %s holds no model %s.", file->GetFileName(), modelName);
    return model;
  }
  return loadNow ? nullptr : std::make_shared<TProxyModel>(name, file);
}

std::shared_ptr<TModel> TProxyModel::FindIn(TContainerFile& file, const TString& objectName) const {
  return file.GetModel(objectName);
}

const TMat4& TProxyModel::GetTransform() const { return GetTarget() ? GetTarget()->GetTransform() : kIdentityMat4; }

TModel::MeshDataList& TProxyModel::GetMeshData() { return GetTarget() ? GetTarget()->GetMeshData() : noMeshes_; }

void TProxyModel::Draw(const MeshDataList& meshes, const T3dAnimationList& animations, const TMat4& world) {
  if (const std::shared_ptr<TModel> target = GetTarget()) target->Draw(meshes, animations, world);
}

void TProxyModel::WriteProto(FhProtoBuf::Model& message) const {
  if (const std::shared_ptr<TModel> target = GetTarget()) target->WriteProto(message);
}

bool TProxyModel::DoLoad() {
  LogMessage("TProxyModel::Process : TProxyModels should never try to load.");
  return false;
}

}  // namespace FH50
