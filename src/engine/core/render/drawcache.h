#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/render/vertex.h"

namespace FH50 {

class TRendererImpl;

/// Gathers triangle lists and 2-D quads into one buffer, so that they reach the device in few calls.
/// Other primitives are drawn at once. Texture coordinates, which callers give relative to their
/// picture, are mapped to where that picture lies in the requested texture.
///
/// Whoever changes a state that affects drawing must call `Flush` first.
class TDrawCache {
 public:
  explicit TDrawCache(TRendererImpl& implementation) : implementation_(implementation) {}

  /// Sizes the buffers for the current device. Nothing is drawn before the first call.
  void Init();

  /// Draws the vertices, now or at the next flush. More vertices than the buffer holds are dropped.
  void Add(Primitive primitive, const TVertexArrayRef& vertices);
  void AddIndexed(Primitive primitive, const TVertexArrayRef& vertices, std::span<const uint16_t> indices);

  /// Draws what has been gathered.
  void Flush();

 private:
  void SetVertexType(const TVertexArrayRef& vertices);
  void UpdateMaxVertices();
  void MakeRoom(bool indexed, size_t vertexCount, size_t indexCount);
  void AddQuad(const TVertex* quad);
  void Append(const TVertexArrayRef& vertices);
  TVertexArrayRef TakeBatch();

  TRendererImpl& implementation_;
  std::unique_ptr<std::byte[]> vertexBuffer_;
  size_t vertexCapacity_ = 0;  ///< In bytes.
  size_t maxVertices_ = 0;
  std::vector<uint16_t> indexBuffer_;
  bool indexedBatch_ = false;
  TVertexArrayRef batchRef_;  ///< The type and number of the vertices in `vertexBuffer_`.
};

}  // namespace FH50
