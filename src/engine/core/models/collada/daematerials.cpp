#include "engine/core/models/collada/daematerials.h"

#include <utility>

#include "engine/core/base/contentlog.h"
#include "engine/core/base/format.h"
#include "engine/core/models/collada/daetext.h"
#include "engine/core/models/effects/3deffect.h"
#include "engine/core/render/renderer.h"
#include "engine/core/textures/surfacetexture.h"
#include "engine/core/textures/texturefile.h"

namespace FH50 {
namespace {

constexpr int kBlankTextureSize = 4;

/// In the order in which they are looked for.
constexpr std::pair<const char*, ShadeMode> kShadings[] = {
    {"lambert", ShadeMode::kGouraud},
    {"constant", ShadeMode::kFlat},
    {"phong", ShadeMode::kGouraud},
    {"blinn", ShadeMode::kGouraud},
};

TextureFilter FilterFromName(std::string_view name) {
  const bool isPoint = name == "NONE" || name == "NEAREST" || name == "NEAREST_MIPMAP_NEAREST";
  return isPoint ? TextureFilter::kPoint : TextureFilter::kLinear;
}

AddressMode WrapFromName(std::string_view name) {
  if (name == "CLAMP" || name == "BORDER" || name == "NONE") return AddressMode::kClamp;
  return name == "MIRROR" ? AddressMode::kMirror : AddressMode::kWrap;
}

/// Exporters write paths of the artist's machine.
std::string_view BareFileName(std::string_view path) { return path.substr(path.find_last_of("/\\") + 1); }

/// A blank texture that holds the place of a file which is not there.
std::shared_ptr<TTexture> CreateStandIn(const TString& path) {
  // It is registered at once, and a device reset reads its name under this lock.
  const TMutexLock lock(TRenderer::Instance().GetMutex());
  const auto texture = TSurfaceTexture::CreateBlank(kBlankTextureSize, kBlankTextureSize, /*alpha=*/false,
                                                    TextureKind::kPlain, /*registered=*/true, /*clear=*/true);
  if (texture) texture->GetData().name = path;
  return texture;
}

std::shared_ptr<TTexture> RequestTexture(const TString& path) {
  std::shared_ptr<TTexture> texture = TTexture::GetTexture(path);
  if (texture && texture->IsLoaded()) return texture;
  if (!texture) texture = CreateStandIn(path);
  if (texture) texture->RequestLoad(/*wait=*/false);
  return texture;
}

}  // namespace

TDaeMaterials::TDaeMaterials(TDaeElement document, const TString& fileName, const TString& textureFolder)
    : fileName_(fileName), textureFolder_(textureFolder) {
  for (const TDaeElement library : document.Children("library_images")) ReadImages(library);
  for (const TDaeElement effect : document.Grandchildren("library_effects", "effect")) ReadEffect(effect);
  for (const TDaeElement material : document.Grandchildren("library_materials", "material")) {
    effects_[material.Id()] = effects_[material.Child("instance_effect").Reference("url")];
  }
}

void TDaeMaterials::ReadImages(TDaeElement parent) {
  for (const TDaeElement image : parent.Children("image")) {
    const TString file = BareFileName(image.Child("init_from").Text());
    if (file.IsEmpty()) continue;
    CheckImage(image.Id(), textureFolder_ + file);
    textures_[image.Id()] = RequestTexture(textureFolder_ + file);
  }
}

void TDaeMaterials::CheckImage(const TString& id, const TString& path) const {
  // A stand-in holds the place of what cannot be read, and stays black.
  const TString why = WhyNoPicture(path);
  if (why.IsEmpty()) return;
  ReportContentFault(ContentMistake::kError, {fileName_},
                     "the image %s names the texture %s, which %s, so the model is drawn black where it is used", id,
                     path, TFaultWords(why));
}

void TDaeMaterials::ReadEffect(TDaeElement effect) {
  ReadImages(effect);
  const TDaeElement profile = effect.Child("profile_COMMON");
  if (!profile) return;
  ReadImages(profile);
  ReadSurfaces(profile);
  ReadSamplers(profile);
  effects_[effect.Id()] = ReadTechnique(profile.Child("technique"), effect.Id());
}

void TDaeMaterials::ReadSurfaces(TDaeElement profile) {
  for (const TDaeElement parameter : profile.Children("newparam")) {
    if (const TDaeElement surface = parameter.Child("surface")) {
      textures_[parameter.Attribute("sid")] = textures_[surface.Child("init_from").Text()];
    }
  }
}

void TDaeMaterials::ReadSamplers(TDaeElement profile) {
  for (const TDaeElement parameter : profile.Children("newparam")) {
    if (const TDaeElement sampler = parameter.Child("sampler2D")) {
      samplers_[parameter.Attribute("sid")] = {
          textures_[sampler.Child("source").Text()], FilterFromName(sampler.Child("magfilter").Text()),
          WrapFromName(sampler.Child("wrap_s").Text()), WrapFromName(sampler.Child("wrap_t").Text())};
    }
  }
}

std::shared_ptr<TEffect> TDaeMaterials::ReadTechnique(TDaeElement technique, const TString& effectId) {
  for (const auto& [name, shadeMode] : kShadings) {
    const TDaeElement shading = technique.Child(name);
    if (!shading) continue;
    const auto effect = std::make_shared<T3dEffect>();
    effect->SetShadeMode(shadeMode);
    effect->SetCullMode(CullMode::kNone);
    ReadShading(shading, *effect, effectId);
    return effect;
  }
  return nullptr;
}

void TDaeMaterials::ReadShading(TDaeElement shading, T3dEffect& effect, const TString& effectId) {
  TMaterial material{.diffuse = ReadColor(shading.Child("diffuse"), effectId),
                     .ambient = ReadColor(shading.Child("ambient"), effectId),
                     .specular = ReadColor(shading.Child("specular"), effectId),
                     .emissive = ReadColor(shading.Child("emission"), effectId),
                     .power = ReadFloat(shading.Child("shininess"), effectId)};
  if (const TDaeElement texture = shading.Child("diffuse").Child("texture")) {
    const TDaeSampler& sampler = samplers_[texture.Attribute("texture")];
    material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    effect.SetTexture(sampler.texture);
    effect.SetFilter(sampler.filter);
    effect.SetAddressModes(sampler.wrapS, sampler.wrapT);
  }
  effect.SetMaterial(material);
}

TColor TDaeMaterials::ReadColor(TDaeElement element, const TString& effectId) const {
  const TDaeElement color = element.Child("color");
  const TString holder = "the <color> of <" + TString(element.Name()) + "> in effect '" + effectId + "'";
  std::optional<std::vector<float>> channels = ReadDaeFloats(color.Text(), fileName_, holder);
  if (!channels) {
    LogDaeError(fileName_, "%s holds a value that is not a finite number in decimal; it reads as black.", holder);
    channels.emplace();
  }
  channels->resize(4);
  return {(*channels)[0], (*channels)[1], (*channels)[2], (*channels)[3]};
}

float TDaeMaterials::ReadFloat(TDaeElement element, const TString& effectId) const {
  const TString holder = "the <float> of <" + TString(element.Name()) + "> in effect '" + effectId + "'";
  const std::optional<std::vector<float>> values = ReadDaeFloats(element.Child("float").Text(), fileName_, holder);
  if (values && values->size() <= 1) return values->empty() ? 0 : values->front();
  LogDaeError(fileName_, "%s is not one finite number in decimal; it reads as 0.", holder);
  return 0;
}

}  // namespace FH50
