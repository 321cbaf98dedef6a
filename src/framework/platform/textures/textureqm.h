#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/math/rect.h"
#include "engine/core/textures/pixels.h"
#include "framework/platform/textures/texture.h"

namespace FH50 {
class TTexture;
}

/// An engine texture, or a rectangle of one.
class mtCTextureQM final : public mtITexture {
 public:
  /// A null texture stands for a picture that could not be loaded.
  mtCTextureQM(std::shared_ptr<FH50::TTexture> texture, bool withHitMask);
  mtCTextureQM(const mtCTextureQM& page, int x, int y, int width, int height);

  /// Every texture of this platform is one of these.
  static mtCTextureQM& From(mtITexture& texture) { return static_cast<mtCTextureQM&>(texture); }

  int GetX() const override { return area_.left; }
  int GetY() const override { return area_.top; }
  int GetWidth() const override { return area_.Width(); }
  int GetHeight() const override { return area_.Height(); }

  bool HasHitMask() const override;
  uint8_t HitTest(int x, int y) override;
  uint8_t GetAlpha(int x, int y) override;
  /// Builds the mask of the whole page, unless there is one.
  void BuildHitMask();

  void SetPixelAlpha(int x, int y, uint8_t alpha) override;
  /// Fills as many pixels as `rgba` holds. A rectangle of a page cannot be written this way.
  void WritePixelsRGBA(std::span<const uint8_t> rgba);

  void Lock() override;
  void Unlock() override;
  bool IsPixelOpaque(int x, int y) const override;
  void CopyBlock(const std::shared_ptr<mtITexture>& destination, int offsetX, int offsetY) const override;
  void CopyMasked(const std::shared_ptr<mtITexture>& destination, int sourceX, int sourceY,
                  const std::shared_ptr<mtITexture>& mask) const override;

  /// For a rectangle, that of its page. May be null.
  const std::shared_ptr<FH50::TTexture>& GetEngineTexture() const;

 private:
  struct Page;

  void LockAs(FH50::LockMode mode);
  /// The part of this texture that lies on the page, in its own coordinates.
  FH50::TRect GetPresentArea() const;
  bool HasPixel(int64_t x, int64_t y) const;
  /// Null when there is no such pixel or the page is not locked.
  FH50::TColor32* FindPixel(int64_t x, int64_t y) const;

  std::shared_ptr<Page> page_;
  FH50::TRect area_;
  bool isRectangle_ = false;
};
