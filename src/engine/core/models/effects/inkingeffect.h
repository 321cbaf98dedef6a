#pragma once

#include "engine/core/models/effects/3deffect.h"

namespace FH50 {

/// Draws the outline of lit triangles in place of their surface, so it usually follows another pass. Other geometry
/// has no outline.
class TInkingEffect : public T3dEffect {
 public:
  FH50_CLASS(TInkingEffect, T3dEffect);

  std::shared_ptr<TEffect> Clone() const override;
  bool Apply(TRendererState& state, TRenderer& renderer) override;
  void Draw(TRenderer& renderer, Primitive primitive, const TVertexArrayRef& vertices,
            std::span<const uint16_t> indices) override;
  void WriteProto(FhProtoBuf::Effect& message) const override;
  void ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) override;

  void SetInkColor(const TColor& colour) { Change(inkColour_, colour); }
  void SetInkWidth(float pixels) { Change(inkWidth_, pixels); }

 private:
  TColor inkColour_{0.0f, 0.0f, 0.0f, 1.0f};
  float inkWidth_ = 3;
};

}  // namespace FH50
