#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "engine/core/base/string.h"
#include "engine/core/math/vector.h"

namespace FH50 {

class TTexture;

/// Draws the particles of a system, and decides the members with which every particle's record begins.
class TParticleRenderer {
 public:
  virtual ~TParticleRenderer() = default;

  /// `particles` are the live records, oldest first, of a system that has room for `capacity`.
  virtual void Draw(const TVec3& origin, float alpha, std::span<float* const> particles, size_t capacity) = 0;
  virtual void SetTexture(std::shared_ptr<TTexture> texture) = 0;
  /// An unknown option is ignored.
  virtual void SetOption(const TString& name, const std::array<float, 4>& values) = 0;

  /// The Lua text that allocates the renderer's members.
  virtual const char* GetInitString() const = 0;
  /// The values of those members in a new particle.
  virtual std::span<const float> GetDefaultRecord() const = 0;
};

}  // namespace FH50
