#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/platform/files/resourcefilename.h"

/// The picture that a sprite shows: a whole image, or a rectangle of a page of many. Pixel operations skip whatever
/// lies outside a texture.
class mtITexture {
 public:
  static constexpr uint8_t kHit = 255;
  static constexpr uint8_t kMiss = 0;

  virtual ~mtITexture() = default;

  /// A rectangle's origin on its page; 0 for a whole image.
  virtual int GetX() const = 0;
  virtual int GetY() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;

  /// Whether the creator asked for a hit mask. HitTest builds one anyway when it needs it.
  virtual bool HasHitMask() const = 0;
  /// kHit where the pixel was not fully transparent when the mask was built; later changes do not reach the mask.
  virtual uint8_t HitTest(int x, int y) = 0;
  /// The pixel's alpha as it was when first asked for; 0 outside the texture.
  virtual uint8_t GetAlpha(int x, int y) = 0;
  /// The picture named like this one with "_hit" added, whose opaque pixels are the clickable area; often null.
  const std::shared_ptr<mtITexture>& GetHitCompanion() const { return hitCompanion_; }
  void SetHitCompanion(std::shared_ptr<mtITexture> companion) { hitCompanion_ = std::move(companion); }

  /// Changes one pixel's alpha, locking the texture by itself.
  virtual void SetPixelAlpha(int x, int y, uint8_t alpha) = 0;

  /// Every Lock needs its Unlock. The operations below need all their textures locked, and otherwise do nothing.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual bool IsPixelOpaque(int x, int y) const = 0;
  /// Copies every pixel (x, y) to (GetX() + x + offsetX, GetY() + y + offsetY) of the destination.
  virtual void CopyBlock(const std::shared_ptr<mtITexture>& destination, int offsetX, int offsetY) const = 0;
  /// For every opaque pixel (x, y) of the mask, copies (x + sourceX, y + sourceY) to (GetX() + x, GetY() + y) of the
  /// destination.
  virtual void CopyMasked(const std::shared_ptr<mtITexture>& destination, int sourceX, int sourceY,
                          const std::shared_ptr<mtITexture>& mask) const = 0;

 private:
  std::shared_ptr<mtITexture> hitCompanion_;
};

// None of these is cached; pictures for sprites normally come from gTextureManager. A picture that cannot be loaded
// gives a texture of size 0 that draws nothing and is never hit.

/// Fully transparent.
std::shared_ptr<mtITexture> CreateBlankTexture(int width, int height, bool withHitMask);
std::shared_ptr<mtITexture> CreateTexture(const mtCResourceFileName& name, bool withHitMask);
/// The picture whose opaque pixels say where `picture` is hit, when the file exists: "name_hit.png" for "name.png".
mtCResourceFileName HitMaskNameOf(const mtCResourceFileName& picture);
/// With a hit mask.
std::shared_ptr<mtITexture> CreateTextureFromFile(const mtCResourceFileName& name);
std::shared_ptr<mtITexture> CreateSubTexture(const std::shared_ptr<mtITexture>& page, int x, int y, int width,
                                             int height);

/// CopyBlock, with the locking done.
void BlitTexture(const std::shared_ptr<mtITexture>& source, int offsetX, int offsetY,
                 const std::shared_ptr<mtITexture>& destination);
/// CopyMasked, with the locking done.
void BlitTextureMasked(const std::shared_ptr<mtITexture>& source, int sourceX, int sourceY,
                       const std::shared_ptr<mtITexture>& destination, const std::shared_ptr<mtITexture>& mask);
