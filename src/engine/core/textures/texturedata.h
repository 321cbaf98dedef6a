#pragma once

#include "engine/core/base/string.h"
#include "engine/core/math/rect.h"
#include "engine/core/textures/image.h"
#include "engine/core/textures/pixels.h"

namespace FH50 {

class TTexture;

struct TextureSize {
  int width = 0;
  int height = 0;

  /// At the engine's four bytes a pixel.
  int64_t GetByteSize() const { return int64_t{width} * height * int64_t{sizeof(TColor32)}; }
  bool operator==(const TextureSize&) const = default;
};

/// How a texture is to be made. The owner sets these before `TTextureData::Create`.
struct TextureFlags {
  bool renderTarget = false;
  bool alpha = false;
  bool alphaFromFile = false;  ///< The next load decides `alpha`.
  bool mipmaps = false;
  bool scratch = false;  ///< Never drawn, so never rounded to a size that the device likes.
  bool dynamic = false;
  bool keepPixels = false;  ///< Restored from `keptPixels`, not from its file.
  bool noRotate = false;
};

/// The device's side of a surface texture. The platform makes the implementation.
class TTextureData {
 public:
  virtual ~TTextureData() = default;

  /// Makes the device texture for a picture of this size. While the device is lost that is left to
  /// `Restore`, which counts as success.
  virtual bool Create(int width, int height, bool clear) = 0;
  /// Drops the device texture, because the device is lost or going.
  virtual void ReleaseDeviceObjects() = 0;
  /// Makes it again after a reset, unless the owner will reload it from its file.
  virtual void Restore() = 0;

  /// False while there is no device texture, or its last filling was refused.
  virtual bool HasPixels() const = 0;
  /// True when the device could not make the texture the last time that it was asked to. Until a reset of the device
  /// makes it, it draws nothing.
  virtual bool WasRefusedByDevice() const = 0;
  /// Replaces the top-left pixels by an image no larger than the device texture.
  virtual bool SetPixels(const Image& image) = 0;
  /// Copies `sourceRect` to (x, y) of `destination`. It must lie inside both pictures.
  virtual void CopyTo(int x, int y, const TRect& sourceRect, TTexture& destination) = 0;
  virtual void Clear() = 0;

  /// Gives the pixels as 32-bit ARGB whatever the device stores; false on failure. The caller holds
  /// the renderer's mutex until `Unlock`.
  virtual PixelRows Lock(LockMode mode) = 0;
  virtual void Unlock() = 0;

  /// Brings the pixels to the device now, so that the first draw need not.
  virtual void PreLoad() {}

  /// Logs that this platform cannot read PVR files, and fails.
  bool LoadPvr(const TString& colourName, const TString& alphaName);

  TString name;  ///< The file, with the texture's options; empty for a blank texture.
  TString maskName;
  TextureFlags flags;
  TextureSize size;           ///< Of the picture.
  TextureSize allocatedSize;  ///< Of the device texture.
  Image keptPixels;
};

}  // namespace FH50
