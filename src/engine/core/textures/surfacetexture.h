#pragma once

#include <memory>

#include "engine/core/textures/texture.h"
#include "engine/core/textures/texturedata.h"

namespace FH50 {

/// A texture with pixels of its own, read from a file or made blank.
class TSurfaceTexture : public TTexture {
 public:
  FH50_CLASS(TSurfaceTexture, TTexture);

  /// The texture of that name, found or created. Empty when there is no such file, when another kind of
  /// asset has the name, or when the load that was waited for failed.
  static std::shared_ptr<TSurfaceTexture> CreateFromFile(const TString& name, bool wait);
  /// The same for a picture and its mask. Without `wait` it loads on first use.
  static std::shared_ptr<TSurfaceTexture> CreateMasked(const TString& imageName, const TString& maskName, bool wait);
  /// A loaded texture without a file; empty on failure.
  static std::shared_ptr<TSurfaceTexture> CreateBlank(int width, int height, bool alpha, TextureKind kind,
                                                      bool registered, bool clear);
  /// A texture without pixels. If `registered`, it is known by `name`, or without one by `TextureAssetName`.
  static std::shared_ptr<TSurfaceTexture> CreateSurface(const TString& name, bool registered);

  TSurfaceTexture();
  ~TSurfaceTexture() override;

  void ReleaseDeviceResources() override;
  void RestoreDeviceResources() override;
  bool DoLoad() override;

  void Draw(const TDrawSpec& spec) override;
  void CopyTo(int x, int y, const TRect* sourceRect, const std::shared_ptr<TTexture>& destination) override;
  /// Only the main thread waits here for the texture to load.
  PixelRows Lock(LockMode mode) override;
  void Unlock() override;
  bool IsLocked() const override;
  void Clear() override;
  bool Save(const TString& fileName, float quality) override;

  int GetWidth() override;
  int GetHeight() override;
  bool HasAlpha() override;
  bool IsCpuOnly() override;
  TString GetName() const override;
  bool IsRenderTarget() const override;
  bool IsNoRotate() const override;
  std::optional<UVTransform> GetUVTransform() const override;

  /// Inside a frame: fetches the pixels again if a load that met a lost device or a reset left it without them.
  /// The reset itself cannot see to that for a texture that is not registered, or whose load was under way. A texture
  /// that the device refused is left to the next reset.
  void RecoverPixels();

  /// The size of the device texture, which may be larger than the picture. Waits for the load.
  TextureSize GetAllocatedSize();

  /// Its `name` says which file the next load reads.
  TTextureData& GetData() const { return *data_; }

 private:
  void UpdateUVScale();

  std::unique_ptr<TTextureData> data_;
  std::optional<UVTransform> uvTransform_;
  bool locked_ = false;
};

/// The name under which a texture without a file is registered.
TString TextureAssetName(const TTexture& texture);

}  // namespace FH50
