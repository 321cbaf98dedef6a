#pragma once

#include <map>
#include <memory>

#include "engine/core/math/color.h"
#include "engine/core/models/collada/daeelement.h"
#include "engine/core/render/drawmodes.h"

namespace FH50 {

class T3dEffect;
class TEffect;
class TTexture;

struct TDaeSampler {
  std::shared_ptr<TTexture> texture;
  TextureFilter filter = TextureFilter::kUnspecified;
  AddressMode wrapS = AddressMode::kUnspecified;
  AddressMode wrapT = AddressMode::kUnspecified;
};

/// The images, effects and materials of a Collada document. Nothing here fails: what is missing leaves an effect
/// without its texture, or a material without its effect.
class TDaeMaterials {
 public:
  /// Reads the three libraries, and starts loading every image from `textureFolder`, which ends in '/'. An image whose
  /// picture is missing or is none, and a faulty number, are named against `fileName`, the document's file.
  TDaeMaterials(TDaeElement document, const TString& fileName, const TString& textureFolder);

  /// The one effect that all users of a material share; null when there is none.
  std::shared_ptr<TEffect> GetEffect(const TString& materialId) { return effects_[materialId]; }

 private:
  void ReadImages(TDaeElement parent);
  void CheckImage(const TString& id, const TString& path) const;
  void ReadEffect(TDaeElement effect);
  void ReadSurfaces(TDaeElement profile);
  void ReadSamplers(TDaeElement profile);
  std::shared_ptr<TEffect> ReadTechnique(TDaeElement technique, const TString& effectId);
  void ReadShading(TDaeElement shading, T3dEffect& effect, const TString& effectId);
  /// Black, or 0, where the value is missing or faulty.
  TColor ReadColor(TDaeElement element, const TString& effectId) const;
  float ReadFloat(TDaeElement element, const TString& effectId) const;

  const TString fileName_;
  const TString textureFolder_;
  std::map<TString, std::shared_ptr<TTexture>> textures_;  ///< By image and by surface.
  std::map<TString, TDaeSampler> samplers_;
  std::map<TString, std::shared_ptr<TEffect>> effects_;  ///< By effect and by material.
};

}  // namespace FH50
