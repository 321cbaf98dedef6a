#pragma once

#include "engine/core/render/renderer.h"

namespace FH50 {

/// Replaces the renderer's world transform for a scope.
class TWorldTransformScope {
 public:
  explicit TWorldTransformScope(const TMat4& world) { TRenderer::Instance().SetWorldTransform(world); }
  ~TWorldTransformScope() { TRenderer::Instance().SetWorldTransform(previous_); }
  TWorldTransformScope(const TWorldTransformScope&) = delete;
  TWorldTransformScope& operator=(const TWorldTransformScope&) = delete;

 private:
  const TMat4 previous_ = TRenderer::Instance().GetWorldTransform();
};

}  // namespace FH50
