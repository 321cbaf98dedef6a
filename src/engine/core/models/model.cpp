#include "engine/core/models/model.h"

#include "engine/core/models/meshes/mesh.h"

namespace FH50 {

bool TModel::IsKindOf(TClassId id) const {
  if (IsInstanceOf(id)) return true;
  const std::shared_ptr<TModel> target = GetTarget();
  return target && target->IsKindOf(id);
}

TModel::TModelMeshData* TModel::FindMeshData(const TString& meshName) {
  MeshDataList& list = GetMeshData();
  const auto found = FindByMeshName(list, meshName);
  return found == list.end() ? nullptr : &*found;
}

TModel::MeshDataList::Iterator FindByMeshName(TModel::MeshDataList& list, const TString& meshName) {
  auto piece = list.begin();
  while (piece != list.end() && piece->mesh->GetName() != meshName) ++piece;
  return piece;
}

}  // namespace FH50
