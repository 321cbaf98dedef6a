#pragma once

#include "engine/core/render/basiceffect.h"
#include "engine/core/render/material.h"

namespace FH50 {

/// Lights a surface by its material, with the ambient light and the first four lights of the scene.
class T3dEffect : public TBasicEffect {
 public:
  FH50_CLASS(T3dEffect, TBasicEffect);

  T3dEffect() { TBasicEffect::ResetState(); }

  std::shared_ptr<TEffect> Clone() const override;
  bool Apply(TRendererState& state, TRenderer& renderer) override;
  void WriteProto(FhProtoBuf::Effect& message) const override;
  void ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) override;

  void SetMaterial(const TMaterial& material) { Change(material_, material); }
  void SetShadeMode(ShadeMode mode) { Change(shadeMode_, mode); }
  void SetAmbientColor(const TColor& colour) { Change(ambientColour_, colour); }
  /// Whether the effect's own ambient colour takes the place of the scene's.
  void SetUseAmbientColor(bool use) { Change(useAmbientColour_, use); }

 private:
  TMaterial material_;
  TColor ambientColour_;
  bool useAmbientColour_ = false;
  ShadeMode shadeMode_ = ShadeMode::kGouraud;
};

}  // namespace FH50
