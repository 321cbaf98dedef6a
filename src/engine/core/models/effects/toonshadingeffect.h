#pragma once

#include "engine/core/render/effect.h"
#include "engine/core/render/material.h"

namespace FH50 {

/// Shades a surface in bands. How squarely a pixel faces the scene's first light picks a place on the diagonal of the
/// shading texture, which tints the surface texture.
class TToonShadingEffect : public TEffect {
 public:
  FH50_CLASS(TToonShadingEffect, TEffect);

  TToonShadingEffect() { TEffect::ResetState(); }

  std::shared_ptr<TEffect> Clone() const override;
  bool Apply(TRendererState& state, TRenderer& renderer) override;
  const std::shared_ptr<TTexture>& GetTexture() const override { return texture_; }
  void WriteProto(FhProtoBuf::Effect& message) const override;
  /// The names of the textures are taken as they stand, not relative to the model file.
  void ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) override;

  void SetTexture(std::shared_ptr<TTexture> texture) { texture_ = std::move(texture); }
  void SetShadingTexture(const std::shared_ptr<TTexture>& texture) { Change(shadingTexture_, texture); }
  void SetMaterial(const TMaterial& material) { Change(material_, material); }

 private:
  std::shared_ptr<TTexture> texture_;
  std::shared_ptr<TTexture> shadingTexture_;
  TMaterial material_;
  TColor ambientColour_;
  bool useAmbientColour_ = false;
};

}  // namespace FH50
