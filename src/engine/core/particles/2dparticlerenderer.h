#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/particles/particlerenderer.h"
#include "engine/core/render/drawmodes.h"
#include "engine/core/render/vertex.h"

namespace FH50 {

class TAnimatedTexture;

/// Draws each particle as a tinted quad of one texture, older particles over newer ones. Its members are
///
///   pPosition  the quad's centre
///   pUp        its up direction, (0, -1) at first, whose length also scales it
///   pScale     its size, as a multiple of the texture's
///   pColor     its tint, from 0 to 1
///   pFrame     the frame of an animated texture
///
/// and its one option is "blendmode".
class T2dParticleRenderer : public TParticleRenderer {
 public:
  T2dParticleRenderer();

  void Draw(const TVec3& origin, float alpha, std::span<float* const> particles, size_t capacity) override;
  void SetTexture(std::shared_ptr<TTexture> texture) override;
  void SetOption(const TString& name, const std::array<float, 4>& values) override;
  const char* GetInitString() const override;
  std::span<const float> GetDefaultRecord() const override;

 private:
  /// Shared by all 2-D particle renderers. They only grow.
  struct Buffers {
    std::vector<TVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<TVertex> triangles;
  };

  void EnsureBuffers(size_t capacity);
  void DrawFrames(TAnimatedTexture& animation, const TVec2& origin, float alpha, std::span<float* const> particles);
  void AddQuad(const float* particle, const TVec3& centre, float alpha);
  void Flush();

  BlendMode blendMode_ = BlendMode::kBlendNormal;
  TVec2 quadSize_{1, 1};
  std::shared_ptr<TTexture> texture_;
  const bool separateTriangles_;  ///< For drivers that cannot draw with indices.
  const std::shared_ptr<Buffers> buffers_;
  size_t quadCount_ = 0;
};

}  // namespace FH50
