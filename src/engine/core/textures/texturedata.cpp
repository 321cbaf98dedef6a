#include "engine/core/textures/texturedata.h"

#include "engine/core/base/log.h"

namespace FH50 {

bool TTextureData::LoadPvr(const TString& colourName, const TString& alphaName) {
  LogFormat("PVR textures can not be loaded on devices other than iPhone. Color = %s\tAlpha = %s", colourName,
            alphaName);
  return false;
}

}  // namespace FH50
