#include "engine/core/models/skinnedmodel.h"

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/models/containers/objectnames.h"
#include "engine/core/models/meshes/mesh.h"
#include "engine/core/models/schema/model.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/models/worldtransformscope.h"
#include "engine/core/render/effect.h"

namespace FH50 {
namespace {

TModel::MeshDataList ReadModelMeshData(const TString& fileBase, const FhProtoBuf::Model& message) {
  TModel::MeshDataList pieces;
  for (const FhProtoBuf::Model::MeshData& entry : message.mesh_entries()) {
    const std::shared_ptr<TMesh> mesh = FindMesh(fileBase, entry.mesh_name());
    if (!mesh) {
      LogFault("ERROR: Model %s names the mesh %s, which its file does not hold.",
               RegisteredNameOf(fileBase, message.name()), TString(entry.mesh_name()));
      continue;
    }
    pieces.PushBack({.mesh = mesh, .effect = CreateFromMessage(fileBase, entry.effect()), .flag = entry.flag()});
  }
  return pieces;
}

}  // namespace

std::shared_ptr<TModel> TModelImpl::CreateFromMessage(const TString& fileBase, const FhProtoBuf::Model& message) {
  return RegisterObject(fileBase, std::make_shared<TModelImpl>(message.name(), ReadModelMeshData(fileBase, message),
                                                               ProtoToMat4(message.matrix())));
}

void TModelImpl::Draw(const MeshDataList& meshes, const T3dAnimationList&, const TMat4& world) {
  const TWorldTransformScope placed(world);
  for (const TModelMeshData& piece : meshes.Items()) {
    TRenderer::Instance().SetEffect(piece.effect);
    DrawPiece(piece);
  }
}

void TModelImpl::DrawPiece(const TModelMeshData& piece) const { piece.mesh->Draw(); }

void TModelImpl::WriteProto(FhProtoBuf::Model& message) const {
  message.set_name(GetName().Str());
  Mat4ToProto(transform_, *message.mutable_matrix());
  for (const TModelMeshData& piece : meshData_) {
    FhProtoBuf::Model::MeshData& entry = *message.add_mesh_entries();
    entry.set_mesh_name(piece.mesh->GetName().Str());
    entry.set_flag(piece.flag);
    entry.set_attachment_bone(piece.attachmentBone.Str());
    if (piece.effect) piece.effect->WriteProto(*entry.mutable_effect());
  }
}

std::shared_ptr<TModel> TSkinnedModel::CreateFromMessage(const TString& fileBase, const FhProtoBuf::Model& message) {
  if (!message.has_skeleton()) return TModelImpl::CreateFromMessage(fileBase, message);
  return RegisterObject(
      fileBase, std::make_shared<TSkinnedModel>(message.name(), TSkeleton::CreateFromMessage(message.skeleton()),
                                                ReadModelMeshData(fileBase, message), ProtoToMat4(message.matrix())));
}

void TSkinnedModel::Draw(const MeshDataList& meshes, const T3dAnimationList& animations, const TMat4& world) {
  if (skeleton_) {
    skeleton_->ApplyAnimations(animations);
    skeleton_->UpdateWorldMatrices();
  }
  TModelImpl::Draw(meshes, animations, world);
}

void TSkinnedModel::DrawPiece(const TModelMeshData& piece) const {
  if (!skeleton_) return TModelImpl::DrawPiece(piece);
  skeleton_->DrawMesh(*piece.mesh, piece.attachmentBone);
}

void TSkinnedModel::WriteProto(FhProtoBuf::Model& message) const {
  if (skeleton_) skeleton_->WriteProto(*message.mutable_skeleton());
  TModelImpl::WriteProto(message);
}

}  // namespace FH50
