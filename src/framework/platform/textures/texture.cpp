#include "framework/platform/textures/texture.h"

std::shared_ptr<mtITexture> CreateTextureFromFile(const mtCResourceFileName& name) { return CreateTexture(name, true); }

void BlitTexture(const std::shared_ptr<mtITexture>& source, int offsetX, int offsetY,
                 const std::shared_ptr<mtITexture>& destination) {
  source->Lock();
  destination->Lock();
  source->CopyBlock(destination, offsetX, offsetY);
  source->Unlock();
  destination->Unlock();
}

void BlitTextureMasked(const std::shared_ptr<mtITexture>& source, int sourceX, int sourceY,
                       const std::shared_ptr<mtITexture>& destination, const std::shared_ptr<mtITexture>& mask) {
  source->Lock();
  mask->Lock();
  destination->Lock();
  source->CopyMasked(destination, sourceX, sourceY, mask);
  source->Unlock();
  mask->Unlock();
  destination->Unlock();
}
