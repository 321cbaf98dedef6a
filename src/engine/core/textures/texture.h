#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/assets/asset.h"
#include "engine/core/base/string.h"
#include "engine/core/math/rect.h"
#include "engine/core/render/drawspec.h"
#include "engine/core/render/quad.h"
#include "engine/core/textures/image.h"
#include "engine/core/textures/pixels.h"

namespace FH50 {

/// What a blank texture is for.
enum class TextureKind {
  kPlain = 0,
  kRenderTarget = 1,
  kDynamic = 2,  ///< Rewritten often.
  kScratch = 3,  ///< A source of pixels that is never drawn.
  kKeepPixels = 4,
  kDynamicKeepPixels = 5,
};

/// Maps a picture's texture coordinates to those of the device texture that holds it: uv * scale + offset.
struct UVTransform {
  TVec2 offset{0, 0};
  TVec2 scale{1, 1};
  bool rotated = false;
};

/// A picture that can be drawn.
///
/// A texture's name is a file name, with or without extension, and optionally "?" and options:
/// "slow" or "simple" (never drawn, any size), "norotate" (stays upright in an atlas), "noalpha", "alpha",
/// "mipmap", "mask=FILE" (alpha from that picture's red) and "noqueue" (not registered, loaded on first use).
/// The options are part of the name: "a.png" and "a.png?mipmap" are two textures.
class TTexture : public TAsset {
 public:
  FH50_CLASS(TTexture, TAsset);

  /// The texture of that name; a new one starts loading in the background. Empty when there is no such file.
  static std::shared_ptr<TTexture> GetTexture(const TString& name);
  /// The same for a picture whose alpha is the red of the picture `maskName`; it loads on first use.
  static std::shared_ptr<TTexture> GetMaskedTexture(const TString& imageName, const TString& maskName);
  /// A new, cleared texture; empty on failure.
  static std::shared_ptr<TTexture> CreateTexture(int width, int height, bool alpha, TextureKind kind);
  /// The texture registered under `name`. Never creates one.
  static std::shared_ptr<TTexture> Find(const TString& name);
  /// Shares ownership of `asset` if it is a texture; otherwise empty.
  static std::shared_ptr<TTexture> FromAsset(TAsset* asset);

  /// Draws inside a 2-D block, and does nothing outside one.
  virtual void Draw(const TDrawSpec& spec) = 0;
  /// Draws at a position, scaled and then turned about it. `flags` are those of `TDrawSpec`.
  virtual void DrawAt(float x, float y, float alpha = 1, float scale = 1, float angle = 0, uint32_t flags = 0);

  /// Where `Draw` would put the picture's corners and, if `uv` is given, which part of it they would show.
  virtual QuadCorners GetQuad(const TDrawSpec& spec, UVRect* uv = nullptr);

  /// Copies `sourceRect` (null for everything) so that its top-left lands at (x, y) of `destination`,
  /// clipped to both pictures. The main thread cannot copy while it is drawing.
  virtual void CopyTo(int x, int y, const TRect* sourceRect, const std::shared_ptr<TTexture>& destination) = 0;

  /// Gives access to the pixels, holding the renderer's mutex until `Unlock`; false on failure.
  /// A render target can only be read. `TextureLock` pairs the two calls.
  virtual PixelRows Lock(LockMode mode) = 0;
  virtual void Unlock() = 0;
  virtual bool IsLocked() const { return false; }

  /// Makes every pixel transparent black.
  virtual void Clear() = 0;
  /// Writes a ".png" or ".jpg" file; `quality`, from 0 to 1, is for the latter.
  virtual bool Save(const TString& fileName, float quality) = 0;

  // These wait for the texture to load. One that failed to load has the size 0 by 0.
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual bool HasAlpha() = 0;
  virtual bool IsCpuOnly() = 0;

  /// All of the picture. Waits for the load too.
  TRect GetBounds() { return {0, 0, GetWidth(), GetHeight()}; }

  /// The name with its options; empty for a blank texture.
  virtual TString GetName() const = 0;
  virtual bool IsRenderTarget() const = 0;
  /// Whether the picture lies turned in an atlas page.
  virtual bool IsRotated() const { return false; }
  /// Whether an atlas must keep the picture upright.
  virtual bool IsNoRotate() const { return false; }
  /// Empty when the picture fills its device texture.
  virtual std::optional<UVTransform> GetUVTransform() const = 0;
};

/// Keeps a texture locked for a scope. False when the lock failed.
class TextureLock : public PixelRows {
 public:
  TextureLock(TTexture& texture, LockMode mode) : PixelRows(texture.Lock(mode)), texture_(texture) {}
  ~TextureLock() {
    if (pixels) texture_.Unlock();
  }
  TextureLock(const TextureLock&) = delete;
  TextureLock& operator=(const TextureLock&) = delete;

 private:
  TTexture& texture_;
};

/// The texture coordinates of `rect` in a picture of that size.
UVRect ToUVRect(const TRect& rect, int width, int height);

/// Makes every draw mirror as `TDrawSpec::kMirrorInPlace` does. Set at start-up.
void SetFlipWithinQuad(bool on = true);

}  // namespace FH50
