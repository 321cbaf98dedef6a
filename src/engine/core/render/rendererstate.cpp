#include "engine/core/render/rendererstate.h"

#include "engine/core/textures/nulltexture.h"

namespace FH50 {

void TRendererState::Invalidate() {
  shadeMode = ShadeMode::kUnspecified;
  blendMode = BlendMode::kUnspecified;
  textureFilter = TextureFilter::kUnspecified;
  addressModes.fill({});
  cullMode = CullMode::kUnspecified;
  texture = secondTexture = GetNullTexture();
  depthWrite = depthTest = colourWrite = alphaWrite = std::nullopt;
  alphaTestRef = std::nullopt;
  lights.clear();
  ambient.a = kUnknownAmbientAlpha;
  material.ambient.a = kUnknownMaterialAlpha;
}

void TRendererState::SetLight(size_t index, const TLight& light) {
  if (index >= lights.size()) lights.resize(index + 1);
  lights[index] = light;
}

}  // namespace FH50
