#include "engine/core/models/meshes/mesh.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/models/containers/objectnames.h"
#include "engine/core/models/schema/mesh.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/render/triangles.h"

namespace FH50 {
namespace {

TNormalVertex ReadLitVertex(const FhProtoBuf::Vertex& message) {
  return {ProtoToVec3(message.position()), ProtoToVec3(message.normal()), ProtoToVec2(message.uv())};
}

TVertex ReadColourVertex(const FhProtoBuf::Vertex& message) {
  return {ProtoToVec3(message.position()), ProtoToColor32(message.color()), ProtoToVec2(message.uv())};
}

template <typename Vertex>
std::shared_ptr<TMeshImpl> ReadMesh(const TString& fileBase, const FhProtoBuf::Mesh& message,
                                    Vertex (*readVertex)(const FhProtoBuf::Vertex&)) {
  std::vector<Vertex> vertices;
  for (const FhProtoBuf::Vertex& vertex : message.vertices()) vertices.push_back(readVertex(vertex));

  std::vector<uint16_t> indices;
  const auto wide = std::find_if(message.indices().begin(), message.indices().end(),
                                 [](uint32_t index) { return index > UINT16_MAX; });
  if (wide != message.indices().end()) {
    LogFault("Warning: Mesh %s has the index %u, beyond the 16 bits that an index holds; it is read as %u.",
             RegisteredNameOf(fileBase, message.name()), *wide, static_cast<uint16_t>(*wide));
  }
  for (const uint32_t index : message.indices()) {
    if (indices.emplace_back(static_cast<uint16_t>(index)) < vertices.size()) continue;
    LogFault("ERROR: Mesh %s has the index %u but only %s.", RegisteredNameOf(fileBase, message.name()), index,
             Counted(vertices.size(), "vertex", "vertices"));
    return nullptr;
  }
  return RegisterObject(fileBase, std::make_shared<TMeshImpl>(message.name(), std::move(vertices), std::move(indices),
                                                              ProtoToPrimitiveType(message.primitive_type())));
}

template <typename Vertex>
FhProtoBuf::Vertex& AddVertex(FhProtoBuf::Mesh& message, const Vertex& vertex) {
  FhProtoBuf::Vertex& added = *message.add_vertices();
  Vec3ToProto(vertex.position, *added.mutable_position());
  Vec2ToProto(vertex.uv, *added.mutable_uv());
  return added;
}

}  // namespace

void TMesh::Draw() const {
  const std::span<const TNormalVertex> lit = GetLitVertices();
  const std::span<const TVertex> coloured = GetColorVertices();
  // To an effect that draws in its own way, no indices would mean all the vertices in order.
  if (GetIndices().empty()) return;
  TRenderer::Instance().DrawIndexedVertices(GetPrimitive(),
                                            lit.empty() ? TVertexArrayRef::FromType1(coloured.data(), coloured.size())
                                                        : TVertexArrayRef::FromType0(lit.data(), lit.size()),
                                            GetIndices());
}

std::shared_ptr<TMeshImpl> TMeshImpl::CreateFromMessage(const TString& fileBase, const FhProtoBuf::Mesh& message) {
  if (message.vertices().empty()) {
    LogFault("ERROR: Mesh %s has no vertices, so it is left out.", RegisteredNameOf(fileBase, message.name()));
    return nullptr;
  }
  switch (message.vertex_type()) {
    case FhProtoBuf::VERTEX_POSITION_NORMAL_UV: return ReadMesh(fileBase, message, ReadLitVertex);
    case FhProtoBuf::VERTEX_POSITION_COLOR_UV: return ReadMesh(fileBase, message, ReadColourVertex);
    default:
      LogFault("TMeshImpl : Attempt to create a mesh with unknown vertex type %d", message.vertex_type());
      return nullptr;
  }
}

TMeshImpl::TMeshImpl(const TString& name, std::vector<TNormalVertex> vertices, std::vector<uint16_t> indices,
                     Primitive primitive)
    : TMesh(name), litVertices_(std::move(vertices)), indices_(std::move(indices)), primitive_(primitive) {
  ComputeMissingNormals();
}

TMeshImpl::TMeshImpl(const TString& name, std::vector<TVertex> vertices, std::vector<uint16_t> indices,
                     Primitive primitive)
    : TMesh(name), colourVertices_(std::move(vertices)), indices_(std::move(indices)), primitive_(primitive) {}

void TMeshImpl::ComputeMissingNormals() {
  std::vector<TVec3> sums(litVertices_.size());
  const auto position = [this](size_t place) { return litVertices_[indices_[place]].position; };
  ForEachTriangle(primitive_, indices_.size(), [&](size_t a, size_t b, size_t c) {
    // Not normalised, so that a larger face counts for more.
    const TVec3 face = Cross(position(b) - position(a), position(c) - position(a));
    for (const size_t corner : {a, b, c}) sums[indices_[corner]] += face;
  });
  for (size_t i = 0; i < sums.size(); ++i) {
    if (litVertices_[i].normal == TVec3()) litVertices_[i].normal = sums[i].Normalize();
  }
}

void TMeshImpl::WriteProto(FhProtoBuf::Mesh& message) const {
  message.set_name(GetName().Str());
  message.set_primitive_type(PrimitiveTypeToProto(primitive_));
  message.set_vertex_type(litVertices_.empty() ? FhProtoBuf::VERTEX_POSITION_COLOR_UV
                                               : FhProtoBuf::VERTEX_POSITION_NORMAL_UV);
  for (const uint16_t index : indices_) message.add_indices(index);
  for (const TNormalVertex& vertex : litVertices_) {
    Vec3ToProto(vertex.normal, *AddVertex(message, vertex).mutable_normal());
  }
  for (const TVertex& vertex : colourVertices_) {
    Color32ToProto(vertex.colour, *AddVertex(message, vertex).mutable_color());
  }
}

std::shared_ptr<TMesh> FindMesh(const TString& fileBase, const TString& meshName) {
  return ClassCast<TMesh>(TAssetManager::Instance()->FindAsset(RegisteredNameOf(fileBase, meshName)));
}

}  // namespace FH50
