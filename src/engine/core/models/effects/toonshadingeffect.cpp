#include "engine/core/models/effects/toonshadingeffect.h"

#include "engine/core/models/effects/effectlights.h"
#include "engine/core/models/schema/effect.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/texture.h"

namespace FH50 {
namespace {

constexpr size_t kMaxLights = 3;

}  // namespace

std::shared_ptr<TEffect> TToonShadingEffect::Clone() const { return std::make_shared<TToonShadingEffect>(*this); }

bool TToonShadingEffect::Apply(TRendererState& state, TRenderer& renderer) {
  // The renderer only waits for the surface texture.
  if (shadingTexture_) shadingTexture_->EnsureLoaded();
  state.secondTexture = shadingTexture_;
  state.texture = renderer.SetTexture(texture_);
  RequestLights(state, renderer.GetLights(), kMaxLights);
  if (useAmbientColour_) state.ambient = ambientColour_;
  state.material = material_;
  state.shadeMode = ShadeMode::kToon;
  return TEffect::Apply(state, renderer);
}

void TToonShadingEffect::WriteProto(FhProtoBuf::Effect& message) const {
  FhProtoBuf::ToonShadingEffect& part = *message.mutable_toon_shading_effect();
  if (texture_) part.set_texture(texture_->GetName().Str());
  if (shadingTexture_) part.set_shading_texture(shadingTexture_->GetName().Str());
  part.set_use_ambient_color(useAmbientColour_);
  ColorToProto(ambientColour_, *part.mutable_ambient_color());
  MaterialToProto(material_, *part.mutable_material());
  TEffect::WriteProto(message);
}

void TToonShadingEffect::ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) {
  const FhProtoBuf::ToonShadingEffect& part = message.toon_shading_effect();
  if (part.has_texture()) texture_ = GetEffectTexture(fileName, part.texture());
  if (part.has_shading_texture()) shadingTexture_ = GetEffectTexture(fileName, part.shading_texture());
  useAmbientColour_ = part.use_ambient_color();
  ambientColour_ = ProtoToColor(part.ambient_color());
  material_ = ProtoToMaterial(part.material());
  TEffect::ReadProto(fileName, message);
}

}  // namespace FH50
