#include "engine/platform/graphics/devicestates.h"

#include "engine/core/base/log.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/dxtexturedata.h"
#include "host/graphics/adapter.h"
#include "host/graphics/device.h"

namespace FH50 {
namespace {

using host::BlendFactor;

/// Stores `wanted` in `held`, and answers whether that was a change.
template <typename Held, typename Wanted>
bool Update(Held& held, const Wanted& wanted) {
  if (held == wanted) return false;
  held = wanted;
  return true;
}

host::AlphaSource AlphaSourceFor(BlendMode mode) {
  if (mode == BlendMode::kBlendOpaque || mode == BlendMode::kBlendSubtractive) return host::AlphaSource::kOpaque;
  return mode == BlendMode::kCopy ? host::AlphaSource::kTexture : host::AlphaSource::kTextureTimesVertex;
}

host::AddressMode MapTextureAddressMode(AddressMode mode) {
  if (mode == AddressMode::kWrap) return host::AddressMode::kWrap;
  return mode == AddressMode::kMirror ? host::AddressMode::kMirror : host::AddressMode::kClamp;
}

host::CullMode ToDeviceCullMode(CullMode mode) {
  if (mode == CullMode::kClockwise) return host::CullMode::kClockwise;
  return mode == CullMode::kCounterClockwise ? host::CullMode::kCounterClockwise : host::CullMode::kNone;
}

host::LightType ToDeviceLightType(TLightType type) {
  switch (type) {
    case TLightType::kDirectional: return host::LightType::kDirectional;
    case TLightType::kPoint: return host::LightType::kPoint;
    case TLightType::kSpot: return host::LightType::kSpot;
  }
  return host::LightType::kInvalid;
}

host::Light ToDeviceLight(const TLight& light) {
  return {.type = ToDeviceLightType(light.type),
          .diffuse = ToDeviceColour(light.diffuse),
          .specular = ToDeviceColour(light.specular),
          .ambient = ToDeviceColour(light.ambient),
          .position = ToDeviceVector(light.position),
          .direction = ToDeviceVector(light.direction),
          .range = light.range,
          .attenuation = {light.attenuation0, light.attenuation1, light.attenuation2},
          .innerCone = light.theta,
          .outerCone = light.phi};
}

host::Material ToDeviceMaterial(const TMaterial& material) {
  return {ToDeviceColour(material.diffuse), ToDeviceColour(material.ambient), ToDeviceColour(material.specular),
          ToDeviceColour(material.emissive), material.power};
}

}  // namespace

host::Colour ToDeviceColour(const TColor& colour) { return {colour.r, colour.g, colour.b, colour.a}; }
host::Vector ToDeviceVector(const TVec3& vector) { return {vector.x, vector.y, vector.z}; }

void TDeviceStates::Invalidate() {
  applied_.Invalidate();
  sent_ = {};
}

void TDeviceStates::Set3d(host::Device& device, bool on) {
  if (!Update(sent_.is3d, on)) return;
  device.SetSpecular(on);
  device.SetDepthClipping(on);
}

void TDeviceStates::ApplyStates(host::Device& device, const TRendererState& requested) {
  ApplyTexture(device, requested);
  ApplyBlendMode(device, requested);
  ApplyRasterStates(device, requested);
  ApplyLighting(device, requested);
}

void TDeviceStates::ApplyTexture(host::Device& device, const TRendererState& requested) {
  // The device's textures are compared, not the engine's: proxies share one, and a reload replaces one.
  if (Update(sent_.texture, GetDeviceTexture(requested.texture.get()))) {
    CheckDeviceCall(device.SetTexture(*sent_.texture));
  }
  if (Update(applied_.textureFilter, requested.textureFilter)) {
    if (requested.textureFilter == TextureFilter::kPoint) device.SetTextureFilter(host::TextureFilter::kPoint);
    if (requested.textureFilter == TextureFilter::kLinear) device.SetTextureFilter(host::TextureFilter::kLinear);
  }
  for (size_t stage = 0; stage < TRendererState::kTextureStages; ++stage) {
    const TRendererState::AddressModes& modes = requested.addressModes[stage];
    if (!Update(applied_.addressModes[stage], modes)) continue;
    device.SetAddressModes(static_cast<int>(stage), MapTextureAddressMode(modes.u), MapTextureAddressMode(modes.v));
  }
}

void TDeviceStates::ApplyBlendMode(host::Device& device, const TRendererState& requested) {
  bool changed = Update(applied_.blendMode, requested.blendMode);
  changed |= Update(applied_.colourWrite, requested.colourWrite);
  changed |= Update(applied_.alphaWrite, requested.alphaWrite);
  if (!changed) return;

  const host::BlendState blend =
      BlendStateFor(requested.blendMode, requested.colourWrite.value_or(true), requested.alphaWrite.value_or(true));
  if (Update(sent_.blend, blend)) device.SetBlend(blend);
  if (Update(sent_.alphaSource, AlphaSourceFor(requested.blendMode))) device.SetAlphaSource(*sent_.alphaSource);
}

/// Writing is switched off by blend factors that keep the destination, so a mode that sets those factors itself
/// overrides it. Model files rely on that.
host::BlendState TDeviceStates::BlendStateFor(BlendMode mode, bool colourWrite, bool alphaWrite) {
  host::BlendState blend = sent_.blend.value_or(host::BlendState());
  const auto blendWith = [&](BlendFactor source, BlendFactor destination, bool separateAlpha = false) {
    blend.enabled = true;
    blend.source = source;
    blend.destination = destination;
    blend.separateAlpha = separateAlpha;
  };
  blend.sourceAlpha = alphaWrite ? BlendFactor::kOne : BlendFactor::kZero;
  blend.destinationAlpha = alphaWrite ? BlendFactor::kZero : BlendFactor::kOne;
  if (!colourWrite) blendWith(BlendFactor::kZero, BlendFactor::kOne, true);

  switch (mode) {
    case BlendMode::kBlendNormal: blendWith(BlendFactor::kSourceAlpha, BlendFactor::kInverseSourceAlpha); break;
    case BlendMode::kBlendOpaque: blend.enabled = blend.separateAlpha = false; break;
    case BlendMode::kBlendAdditiveAlpha: blendWith(BlendFactor::kSourceAlpha, BlendFactor::kOne); break;
    case BlendMode::kBlendSubtractive: blendWith(BlendFactor::kZero, BlendFactor::kInverseSourceColour); break;
    case BlendMode::kBlendMultiplicative: blendWith(BlendFactor::kZero, BlendFactor::kSourceColour); break;
    case BlendMode::kCopy: blendWith(BlendFactor::kOne, BlendFactor::kZero, true); break;
    case BlendMode::kAlphaAccumulate:
      if (LacksSeparateAlphaBlending()) {
        blendWith(BlendFactor::kOne, BlendFactor::kOne);
      } else {
        if (colourWrite) blendWith(BlendFactor::kSourceAlpha, BlendFactor::kInverseSourceAlpha, true);
        blend.destinationAlpha = BlendFactor::kOne;
      }
      break;
    default: LogFormat("Unknown blendMode %x", mode);
  }
  return blend;
}

void TDeviceStates::ApplyRasterStates(host::Device& device, const TRendererState& requested) {
  if (Update(applied_.shadeMode, requested.shadeMode)) {
    if (requested.shadeMode == ShadeMode::kFlat) device.SetShadeMode(host::ShadeMode::kFlat);
    if (requested.shadeMode == ShadeMode::kGouraud) device.SetShadeMode(host::ShadeMode::kSmooth);
  }
  if (Update(applied_.alphaTestRef, requested.alphaTestRef)) device.SetAlphaTest(requested.alphaTestRef.value_or(0));
  if (Update(applied_.cullMode, requested.cullMode)) device.SetCullMode(ToDeviceCullMode(requested.cullMode));

  const host::DepthState depth{requested.depthTest.value_or(false), requested.depthWrite.value_or(false)};
  if (Update(sent_.depth, depth)) device.SetDepth(depth);
}

void TDeviceStates::ApplyLighting(host::Device& device, const TRendererState& requested) {
  if (Update(applied_.ambient, requested.ambient)) device.SetAmbient(TColor32(requested.ambient).argb);
  if (!ApplyLights(device, requested)) return;
  if (Update(applied_.material, requested.material)) device.SetMaterial(ToDeviceMaterial(requested.material));
}

/// False when a light could not be switched on. Lights beyond the requested list stay as they are.
bool TDeviceStates::ApplyLights(host::Device& device, const TRendererState& requested) {
  for (size_t i = 0; i < requested.lights.size(); ++i) {
    const TLight& light = requested.lights[i];
    if (i < applied_.lights.size() && applied_.lights[i] == light) continue;
    applied_.SetLight(i, light);

    const int index = static_cast<int>(i);
    if (light.enabled) {
      if (!CheckDeviceCall(device.EnableLight(index, true))) return false;
      if (CheckDeviceCall(device.SetLight(index, ToDeviceLight(light)))) continue;
    }
    CheckDeviceCall(device.EnableLight(index, false));
  }
  return true;
}

/// Two adapters claim it and get it wrong.
bool TDeviceStates::LacksSeparateAlphaBlending() {
  if (!lacksSeparateAlphaBlending_) {
    const host::Adapter* adapter = GetAdapter(GetDeviceSettings().adapterOrdinal);
    if (!adapter) return false;
    const TString description = adapter->Identifier().description;
    lacksSeparateAlphaBlending_ = description.Contains("Mirage 3") || description.Contains("Radeon 9600 XT");
  }
  return *lacksSeparateAlphaBlending_;
}

}  // namespace FH50
