#include "engine/core/render/drawcache.h"

#include <algorithm>
#include <cstring>

#include "engine/core/textures/texture.h"
#include "engine/core/textures/texturetracker.h"
#include "engine/platform/graphics/rendererimpl.h"

namespace FH50 {
namespace {

constexpr size_t kMaxBufferBytes = 2 * 1024 * 1024;
/// For vertices as for indices, so that an index still fits in 16 bits after it has been rebased.
constexpr size_t kMaxBatchSize = 65535;

// Every vertex type ends with its texture coordinates, which lets one loop remap them all.
static_assert(offsetof(TNormalVertex, uv) + sizeof(TVec2) == sizeof(TNormalVertex));
static_assert(offsetof(TVertex, uv) + sizeof(TVec2) == sizeof(TVertex));
static_assert(offsetof(TScreenVertex, uv) + sizeof(TVec2) == sizeof(TScreenVertex));

void RemapTextureCoordinates(std::span<std::byte> vertices, size_t stride, const UVTransform& transform) {
  for (size_t offset = stride - sizeof(TVec2); offset < vertices.size(); offset += stride) {
    TVec2 uv;
    std::memcpy(&uv, &vertices[offset], sizeof uv);
    uv = TVec2(uv.x * transform.scale.x, uv.y * transform.scale.y) + transform.offset;
    std::memcpy(&vertices[offset], &uv, sizeof uv);
  }
}

}  // namespace

void TDrawCache::Init() {
  Flush();
  const size_t capacity = std::min(TRendererImpl::GetMaxPrimitiveCount() * sizeof(TScreenVertex), kMaxBufferBytes);
  if (capacity > vertexCapacity_) {
    vertexBuffer_ = std::make_unique_for_overwrite<std::byte[]>(capacity);
    vertexCapacity_ = capacity;
  }
  indexBuffer_.reserve(kMaxBatchSize);
  UpdateMaxVertices();
}

void TDrawCache::Add(Primitive primitive, const TVertexArrayRef& vertices) {
  SetVertexType(vertices);
  const size_t count = vertices.GetCount();
  if (count == 0 || count > maxVertices_) return;

  if (primitive == Primitive::kTriangleList) {
    MakeRoom(false, count, 0);
    Append(vertices);
  } else if (primitive == Primitive::kTriangleFan && count == 4 && vertices.GetType() == VertexType::k2d) {
    AddQuad(static_cast<const TVertex*>(vertices.GetVertices()));
  } else {
    Flush();
    Append(vertices);
    implementation_.DrawVertices(primitive, TakeBatch());
  }
}

void TDrawCache::AddIndexed(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices) {
  SetVertexType(vertices);
  const size_t count = vertices.GetCount();
  if (count == 0 || count > maxVertices_ || indices.empty()) return;

  if (primitive == Primitive::kTriangleList && indices.size() <= kMaxBatchSize) {
    MakeRoom(true, count, indices.size());
    for (const uint16_t index : indices) indexBuffer_.push_back(static_cast<uint16_t>(index + batchRef_.GetCount()));
    Append(vertices);
  } else {
    Flush();
    Append(vertices);
    implementation_.DrawIndexedVertices(primitive, TakeBatch(), indices);
  }
}

void TDrawCache::Flush() {
  if (batchRef_.GetCount() == 0) return;
  if (indexedBatch_) {
    implementation_.DrawIndexedVertices(Primitive::kTriangleList, TakeBatch(), indexBuffer_);
    indexBuffer_.clear();
  } else {
    implementation_.DrawVertices(Primitive::kTriangleList, TakeBatch());
  }
}

void TDrawCache::SetVertexType(const TVertexArrayRef& vertices) {
  if (vertices.GetType() == batchRef_.GetType()) return;
  Flush();
  batchRef_ = vertices;
  batchRef_.SetCount(0);
  UpdateMaxVertices();
}

void TDrawCache::UpdateMaxVertices() {
  maxVertices_ = std::min(vertexCapacity_ / VertexStrideOfType(batchRef_.GetType()), kMaxBatchSize);
}

void TDrawCache::MakeRoom(bool indexed, size_t vertexCount, size_t indexCount) {
  if (indexed != indexedBatch_ || batchRef_.GetCount() + vertexCount > maxVertices_ ||
      indexBuffer_.size() + indexCount > kMaxBatchSize) {
    Flush();
  }
  indexedBatch_ = indexed;
}

void TDrawCache::AddQuad(const TVertex* quad) {
  const TVertex triangles[] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
  Add(Primitive::kTriangleList, TVertexArrayRef::FromType2(triangles, std::size(triangles)));
}

void TDrawCache::Append(const TVertexArrayRef& vertices) {
  const std::span<std::byte> copy(vertexBuffer_.get() + batchRef_.GetByteSize(), vertices.GetByteSize());
  std::memcpy(copy.data(), vertices.GetVertices(), copy.size());
  batchRef_.SetCount(batchRef_.GetCount() + vertices.GetCount());

  const TTexture* texture = implementation_.GetState().texture.get();
  if (const std::optional<UVTransform> transform = texture ? texture->GetUVTransform() : std::nullopt) {
    RemapTextureCoordinates(copy, VertexStrideOfType(vertices.GetType()), *transform);
  }
}

/// Empties the batch for a draw. The vertices stay in the buffer until the next are added.
TVertexArrayRef TDrawCache::TakeBatch() {
  TTextureTracker::Instance().NoteUse(implementation_.GetState().texture);
  const TVertexArrayRef batch = TVertexArrayRef::WithVertices(batchRef_, vertexBuffer_.get());
  batchRef_.SetCount(0);
  return batch;
}

}  // namespace FH50
