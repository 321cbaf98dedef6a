#include "engine/core/textures/nulltexture.h"

namespace FH50 {

const std::shared_ptr<TTexture>& GetNullTexture() {
  static const std::shared_ptr<TTexture> texture = [] {
    auto loaded = std::make_shared<TNullTexture>();
    loaded->SetLoadedState();
    return loaded;
  }();
  return texture;
}

}  // namespace FH50
