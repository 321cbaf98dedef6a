#include "engine/core/models/effects/3deffect.h"

#include "engine/core/models/effects/effectlights.h"
#include "engine/core/models/schema/effect.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/render/renderer.h"

namespace FH50 {
namespace {

constexpr size_t kMaxLights = 4;

constexpr TEnumPair<ShadeMode, FhProtoBuf::ShadeMode> kShadeModes[] = {
    {ShadeMode::kUnspecified, FhProtoBuf::SHADE_UNSPECIFIED},
    {ShadeMode::kFlat, FhProtoBuf::SHADE_FLAT},
    {ShadeMode::kGouraud, FhProtoBuf::SHADE_GOURAUD},
};

}  // namespace

std::shared_ptr<TEffect> T3dEffect::Clone() const { return std::make_shared<T3dEffect>(*this); }

bool T3dEffect::Apply(TRendererState& state, TRenderer& renderer) {
  state.material = material_;
  state.shadeMode = shadeMode_;
  state.ambient = useAmbientColour_ ? ambientColour_ : renderer.GetAmbientLight();
  RequestLights(state, renderer.GetLights(), kMaxLights);
  return TBasicEffect::Apply(state, renderer);
}

void T3dEffect::WriteProto(FhProtoBuf::Effect& message) const {
  TBasicEffect::WriteProto(message);
  FhProtoBuf::Effect3d& part = *message.mutable_effect_3d();
  MaterialToProto(material_, *part.mutable_material());
  ColorToProto(ambientColour_, *part.mutable_ambient_color());
  part.set_use_ambient_color(useAmbientColour_);
  part.set_shade_mode(EnumToProto(kShadeModes, shadeMode_));
}

void T3dEffect::ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) {
  TBasicEffect::ReadProto(fileName, message);
  const FhProtoBuf::Effect3d& part = message.effect_3d();
  material_ = ProtoToMaterial(part.material());
  ambientColour_ = ProtoToColor(part.ambient_color());
  useAmbientColour_ = part.use_ambient_color();
  shadeMode_ = ProtoToEnum(kShadeModes, part.shade_mode());
}

}  // namespace FH50
