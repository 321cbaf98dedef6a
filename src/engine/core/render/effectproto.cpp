// How effects are stored in a model file.

#include <algorithm>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/models/effects/inkingeffect.h"
#include "engine/core/models/effects/toonshadingeffect.h"
#include "engine/core/models/schema/effect.pb.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/render/basiceffect.h"
#include "engine/core/textures/texture.h"
#include "engine/core/textures/texturefile.h"

namespace FH50 {
namespace {

constexpr TEnumPair<BlendMode, FhProtoBuf::BlendMode> kBlendModes[] = {
    {BlendMode::kUnspecified, FhProtoBuf::BLEND_UNSPECIFIED},
    {BlendMode::kBlendNormal, FhProtoBuf::BLEND_ALPHA},
    {BlendMode::kBlendOpaque, FhProtoBuf::BLEND_OPAQUE},
    {BlendMode::kBlendAdditiveAlpha, FhProtoBuf::BLEND_ADDITIVE},
    {BlendMode::kBlendSubtractive, FhProtoBuf::BLEND_INVERSE_MULTIPLY},
    {BlendMode::kBlendMultiplicative, FhProtoBuf::BLEND_MULTIPLY},
};

constexpr TEnumPair<CullMode, FhProtoBuf::CullMode> kCullModes[] = {
    {CullMode::kUnspecified, FhProtoBuf::CULL_UNSPECIFIED},
    {CullMode::kNone, FhProtoBuf::CULL_NONE},
    {CullMode::kClockwise, FhProtoBuf::CULL_CLOCKWISE},
    {CullMode::kCounterClockwise, FhProtoBuf::CULL_COUNTERCLOCKWISE},
};

constexpr TEnumPair<TextureFilter, FhProtoBuf::TextureFilter> kFilters[] = {
    {TextureFilter::kUnspecified, FhProtoBuf::FILTER_UNSPECIFIED},
    {TextureFilter::kPoint, FhProtoBuf::FILTER_POINT},
    {TextureFilter::kLinear, FhProtoBuf::FILTER_LINEAR},
};

constexpr TEnumPair<AddressMode, FhProtoBuf::TextureAddress> kAddressModes[] = {
    {AddressMode::kUnspecified, FhProtoBuf::ADDRESS_UNSPECIFIED},
    {AddressMode::kClamp, FhProtoBuf::ADDRESS_CLAMP},
    {AddressMode::kWrap, FhProtoBuf::ADDRESS_WRAP},
    {AddressMode::kMirror, FhProtoBuf::ADDRESS_MIRROR},
};

/// Names a picture that a model file found, but which is none; its texture stays black.
void CheckFoundPicture(const TString& fileName, const TString& textureName) {
  const TString why = WhyNoPicture(textureName);
  if (why.IsEmpty() || why == "is missing") return;
  ReportContentMistake(ContentMistake::kError, {fileName},
                       TStringFormat::Format("the model file names the picture %s, which %s, so the model is drawn "
                                             "black where it uses it",
                                             textureName, why));
}

std::shared_ptr<TTexture> GetTextureBeside(const TString& fileName, const TString& textureName) {
  const TString folder = fileName.Substring(0, std::max(fileName.FindLastChar('/'), 0));
  const TString beside = folder + "/" + textureName;
  std::shared_ptr<TTexture> texture = TTexture::GetTexture(beside);
  if (!texture) return GetEffectTexture(fileName, textureName);
  CheckFoundPicture(fileName, beside);
  return texture;
}

/// A message holds a part for the effect's class and one for each of its bases, so the most derived goes first.
std::shared_ptr<TEffect> NewEffectFor(const FhProtoBuf::Effect& message) {
  if (message.has_inking_effect()) return std::make_shared<TInkingEffect>();
  if (message.has_toon_shading_effect()) return std::make_shared<TToonShadingEffect>();
  if (message.has_effect_3d()) return std::make_shared<T3dEffect>();
  if (message.has_effect_2d()) return MakeT2dEffect();
  if (message.has_basic_effect()) {
    LogFault("An un-subclassed TBasicEffect was found in the p3d file.  TBasicEffects cannot be instantiated.");
    return nullptr;
  }
  return message.has_abstract_effect() ? std::make_shared<TEffect>() : nullptr;
}

}  // namespace

std::shared_ptr<TEffect> CreateFromMessage(const TString& fileName, const FhProtoBuf::Effect& message) {
  std::shared_ptr<TEffect> effect = NewEffectFor(message);
  if (effect) effect->ReadProto(fileName, message);
  return effect;
}

void TEffect::WriteProto(FhProtoBuf::Effect& message) const {
  FhProtoBuf::AbstractEffect& part = *message.mutable_abstract_effect();
  part.set_depth_write(depthWrite_);
  part.set_depth_test(depthTest_);
  part.set_color_write(colourWrite_);
  part.set_blend_mode(EnumToProto(kBlendModes, blendMode_));
  part.set_cull_mode(EnumToProto(kCullModes, cullMode_));
  if (nextEffect_) nextEffect_->WriteProto(*message.mutable_next_effect());
}

void TEffect::ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) {
  const FhProtoBuf::AbstractEffect& part = message.abstract_effect();
  depthWrite_ = part.depth_write();
  depthTest_ = part.depth_test();
  colourWrite_ = part.color_write();
  blendMode_ = ProtoToEnum(kBlendModes, part.blend_mode());
  cullMode_ = ProtoToEnum(kCullModes, part.cull_mode());
  if (message.has_next_effect()) SetNextEffect(CreateFromMessage(fileName, message.next_effect()));
}

void TBasicEffect::WriteProto(FhProtoBuf::Effect& message) const {
  FhProtoBuf::BasicEffect& part = *message.mutable_basic_effect();
  part.set_filter(EnumToProto(kFilters, filter_));
  part.set_address_u(EnumToProto(kAddressModes, addressU_));
  part.set_address_v(EnumToProto(kAddressModes, addressV_));
  if (texture_) part.set_texture(texture_->GetName().Str());
  TEffect::WriteProto(message);
}

std::shared_ptr<TTexture> GetEffectTexture(const TString& fileName, const TString& textureName) {
  std::shared_ptr<TTexture> texture = TTexture::GetTexture(textureName);
  if (!texture) {
    constexpr char kMissing[] = "ERROR: Model file %s names the picture %s, which cannot be found.";
    const TString line = TStringFormat::Format(kMissing, fileName, textureName);
    if (TFaultScope::NamesOnce(kMissing, line.View())) LogMessage(line);
  }
  if (texture) CheckFoundPicture(fileName, textureName);
  return texture;
}

void TBasicEffect::ReadProto(const TString& fileName, const FhProtoBuf::Effect& message) {
  const FhProtoBuf::BasicEffect& part = message.basic_effect();
  filter_ = ProtoToEnum(kFilters, part.filter());
  addressU_ = ProtoToEnum(kAddressModes, part.address_u());
  addressV_ = ProtoToEnum(kAddressModes, part.address_v());
  if (part.has_texture()) texture_ = GetTextureBeside(fileName, part.texture());
  TEffect::ReadProto(fileName, message);
}

}  // namespace FH50
