#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/models/modelasset.h"
#include "engine/core/render/vertex.h"

namespace FhProtoBuf {
class Mesh;
}

namespace FH50 {

/// Indexed geometry whose vertices are all lit or all coloured.
class TMesh : public TModelAsset {
 public:
  FH50_CLASS(TMesh, TAsset);

  /// Draws with the renderer's present effect and transforms.
  void Draw() const;

  virtual Primitive GetPrimitive() const = 0;
  /// Each is below the vertex count.
  virtual std::span<const uint16_t> GetIndices() const = 0;
  // One of the two is empty.
  virtual std::span<const TNormalVertex> GetLitVertices() const = 0;
  virtual std::span<const TVertex> GetColorVertices() const = 0;
  size_t GetVertexCount() const { return GetLitVertices().size() + GetColorVertices().size(); }

 protected:
  using TModelAsset::TModelAsset;
};

/// A mesh that keeps its shape.
class TMeshImpl : public TMesh {
 public:
  /// Also registers the mesh. Null when it has no vertices, vertices of an unknown type or an index beyond them.
  static std::shared_ptr<TMeshImpl> CreateFromMessage(const TString& fileBase, const FhProtoBuf::Mesh& message);

  /// Normals of (0, 0, 0) are computed from the triangles around them.
  TMeshImpl(const TString& name, std::vector<TNormalVertex> vertices, std::vector<uint16_t> indices,
            Primitive primitive);
  TMeshImpl(const TString& name, std::vector<TVertex> vertices, std::vector<uint16_t> indices, Primitive primitive);

  void WriteProto(FhProtoBuf::Mesh& message) const;

  Primitive GetPrimitive() const override { return primitive_; }
  std::span<const uint16_t> GetIndices() const override { return indices_; }
  std::span<const TNormalVertex> GetLitVertices() const override { return litVertices_; }
  std::span<const TVertex> GetColorVertices() const override { return colourVertices_; }

 private:
  void ComputeMissingNormals();

  std::vector<TNormalVertex> litVertices_;
  std::vector<TVertex> colourVertices_;
  std::vector<uint16_t> indices_;
  Primitive primitive_;
};

/// The mesh that the model file of that base name has registered; null when there is none.
std::shared_ptr<TMesh> FindMesh(const TString& fileBase, const TString& meshName);

}  // namespace FH50
