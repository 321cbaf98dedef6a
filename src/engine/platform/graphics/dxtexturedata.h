#pragma once

#include <memory>

#include "engine/core/textures/texturedata.h"

namespace host {
class Texture;
}

namespace FH50 {

/// Texture data that lives in a texture of the graphics device. Any thread may use it: work on the device
/// takes the renderer's mutex, and is refused on the loader thread while a device reset has put that on hold.
/// A scratch texture lies in ordinary memory, so it is filled all the same and keeps its pixels through a reset.
class TDxTextureData final : public TTextureData {
 public:
  ~TDxTextureData() override;

  bool Create(int width, int height, bool clear) override;
  void ReleaseDeviceObjects() override;
  void Restore() override;
  bool HasPixels() const override { return texture_ && !uploadRefused_; }
  bool WasRefusedByDevice() const override { return creationRefused_; }
  bool SetPixels(const Image& image) override;
  void CopyTo(int x, int y, const TRect& sourceRect, TTexture& destination) override;
  void Clear() override;
  PixelRows Lock(LockMode mode) override;
  void Unlock() override;
  void PreLoad() override;

  /// The device's texture; null while there is none.
  const std::shared_ptr<host::Texture>& GetSurface() const { return texture_; }

 private:
  void SetAllocatedSize(TextureSize newSize);
  bool CreateDxTexture();
  void KeepPixels();

  std::shared_ptr<host::Texture> texture_;
  Image converted_;  ///< What a lock gives out when the device's format is not the engine's.
  bool readOnlyLock_ = false;
  bool uploadRefused_ = false;
  bool creationRefused_ = false;
};

/// The data of a surface texture; null for any other texture.
TDxTextureData* GetDxTextureData(TTexture* texture);

/// The device texture that holds the pixels of a surface texture or a proxy; otherwise null.
std::shared_ptr<host::Texture> GetDeviceTexture(TTexture* texture);

}  // namespace FH50
