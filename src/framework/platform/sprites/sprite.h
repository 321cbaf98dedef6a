#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/platform/sprites/spritebase.h"

class mtIMovie;
class mtITexture;

/// A rectangle in scene units; its right and bottom edges lie outside it.
struct ScreenBounds {
  constexpr bool operator==(const ScreenBounds&) const = default;

  mtPoint topLeft;
  mtPoint bottomRight;
};

/// The hit threshold at which every pixel that is not fully transparent counts. At 0 the whole rectangle does.
inline constexpr int kAnyOpaquePixel = 1;
/// Above kAnyOpaquePixel a threshold is of the pixel's own alpha: at this one (0.9), what an eye cannot see through.
/// A tint, a haze or a dusk of less leaves what lies behind it plain to see.
inline constexpr int kOpaqueToTheEye = 230;

/// A picture, drawn centred on the sprite's position. Give it its texture before anything else.
class mtISprite : public mtISpriteBase {
 public:
  /// SetTexture, which also takes the texture's "_hit" companion as the clickable area.
  void SetTextureShared(const std::shared_ptr<mtITexture>& texture);
  /// ChangeTexture, likewise. A texture without a companion leaves the clickable area as it is.
  void ChangeTextureShared(const std::shared_ptr<mtITexture>& texture);
  void SetHitTexture(const std::shared_ptr<mtITexture>& texture);

  /// Starts afresh: visible, white and untransformed until the next setter.
  virtual void SetTexture(const std::shared_ptr<mtITexture>& texture) = 0;
  /// Swaps the picture and keeps everything else.
  virtual void ChangeTexture(const std::shared_ptr<mtITexture>& texture) = 0;
  virtual const std::shared_ptr<mtITexture>& GetTexture() const = 0;
  /// Takes the other sprite's picture, position, scale and rotation, but not its place in the tree.
  virtual void CopyFrom(const std::shared_ptr<mtISprite>& other) = 0;
  /// Shows the frames of an open movie, stretched to the size of the sprite's texture.
  virtual void SetMovie(const std::shared_ptr<mtIMovie>& movie) = 0;
  /// Overwrites the texture, row by row, from red, green, blue and alpha bytes.
  virtual void SetPixels(std::span<const uint8_t> rgba) = 0;
  /// Draws only this part of the picture.
  virtual void SetClipRect(int x, int y, int width, int height) = 0;
  /// False blends additively.
  virtual void SetAlphaBlend(bool normal) = 0;

  virtual void SetScaleX(float scale) = 0;
  virtual void SetScaleY(float scale) = 0;
  /// Scales the picture to that many pixels; GetWidth and GetHeight do not change.
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual void Rotate(float radians) = 0;
  virtual void SetRotation(float radians) = 0;
  /// The scale from the picture's pixels to scene units.
  float GetScaleInTree() const;
  /// The clickable area's rectangle, ignoring rotation.
  ScreenBounds GetScreenBounds() const;

  virtual bool HasHitMask() const = 0;
  /// Whether the point, in scene units, lies on the picture, at a pixel whose alpha reaches the threshold. A hidden
  /// sprite is never hit.
  bool HitTest(const mtPoint& point, int threshold) const;
  /// As HitTest, but on the "_hit" companion where there is one.
  bool HitTestPoint(const mtPoint& point, int threshold) const;
  /// The alpha of the picture's pixel at the point, in scene units, from 0 to 255: what of it the eye sees there. 0
  /// off the picture, and for a hidden sprite.
  int GetAlphaAt(const mtPoint& point) const;
  /// The "_hit" companion where there is one, else the picture: what the pointer hits.
  const std::shared_ptr<mtITexture>& GetClickableTexture() const;
  /// Whether some point hits both sprites. Tries every pixel that they share, so it is meant for small ones.
  bool Overlaps(const std::shared_ptr<mtISprite>& other) const;

 protected:
  /// Tests the point against `texture` as if this sprite were showing it.
  virtual bool HitTestTexture(mtITexture& texture, const mtPoint& point, int threshold) const = 0;
  /// The alpha of `texture` at the point, as if this sprite were showing it.
  virtual int GetTextureAlphaAt(mtITexture& texture, const mtPoint& point) const = 0;

 private:
  std::shared_ptr<mtITexture> hitTexture_;
};

std::shared_ptr<mtISprite> CreateSprite();
/// A new sprite that has been given the texture with SetTextureShared.
std::shared_ptr<mtISprite> CreateSprite(const std::shared_ptr<mtITexture>& texture);
