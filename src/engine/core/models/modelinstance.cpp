#include "engine/core/models/modelinstance.h"

#include <utility>

#include "engine/core/models/meshes/mesh.h"
#include "engine/core/render/effect.h"

namespace FH50 {
namespace {

std::shared_ptr<TEffect> CloneEveryPass(const std::shared_ptr<TEffect>& effect) {
  if (!effect) return nullptr;
  std::shared_ptr<TEffect> clone = effect->Clone();
  clone->SetNextEffect(CloneEveryPass(effect->GetNextEffect()));
  return clone;
}

}  // namespace

std::shared_ptr<TModelInstance> TModelInstance::Create(std::shared_ptr<TModel> model) {
  return std::make_shared<TModelInstance>(std::move(model));
}

TModelInstance::TModelInstance(std::shared_ptr<TModel> model) : model_(std::move(model)) {
  if (!model_) return;
  meshData_.Append(model_->GetMeshData());
  for (TModel::TModelMeshData& piece : meshData_) piece.effect = CloneEveryPass(piece.effect);
  transform_ = model_->GetTransform();
}

TString TModelInstance::GetName() const { return model_ ? model_->GetName() : TString(); }

TMat4 TModelInstance::GetBoneTransform(const TString& bone) const {
  return model_ ? model_->GetBoneTransform(bone, animations_) : kIdentityMat4;
}

void TModelInstance::Draw() {
  if (model_) model_->Draw(meshData_, animations_, transform_);
}

TModel::TModelMeshData* TModelInstance::FindMeshData(const TString& meshName) {
  const auto found = FindByMeshName(meshData_, meshName);
  return found == meshData_.end() ? nullptr : &*found;
}

bool TModelInstance::AddMeshData(const TModel::TModelMeshData& piece) {
  return !FindMeshData(piece.mesh->GetName()) && meshData_.PushBack(piece);
}

bool TModelInstance::RemoveMeshData(const TString& meshName) {
  const auto found = FindByMeshName(meshData_, meshName);
  return found != meshData_.end() && meshData_.Erase(found);
}

}  // namespace FH50
