#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/base/bytereader.h"
#include "engine/core/math/color.h"
#include "engine/core/render/vertex.h"
#include "engine/core/text/glyphcache.h"
#include "engine/core/textures/pixels.h"

namespace FH50 {

class TTexture;

/// Draws vector outlines as one-pixel-high lines whose alpha carries the coverage, or blends those lines into a texture
/// itself. A run of text is `Begin`, its glyphs, and finally `End`. Main thread only.
class TQmMiniVecDraw {
 public:
  /// The drawer, created and calibrated on first use, which should therefore come between frames.
  static TQmMiniVecDraw& Instance();
  static void Destroy();

  /// Finds out, by drawing test lines and reading them back, where this device wants the ends of a line for it to light
  /// exactly the intended pixels. Call it between frames, and again after a device reset.
  void Calibrate();

  /// Puts the pen at a position in pixels of the render target or, if one is given, of `target`, which stays locked
  /// until `End`.
  void Begin(float x, float y, const std::shared_ptr<TTexture>& target = nullptr);
  void End();

  /// Slots that share a coverage buffer (see `BufferOfSlot`) are all drawn in the colour that was set last.
  void SetColour(uint8_t slot, const TColor& colour, float alphaFactor);

  /// Draws a font's outline with its origin (x, y) quarter pixels from the pen. Its pixels are cached by its address.
  void DrawGlyph(TByteSpan outline, const TShapeTransform& transform, int x, int y);
  /// The same for an outline that was made up for the occasion.
  void DrawOutline(TByteSpan outline, const TShapeTransform& transform, int x, int y);

 private:
  static constexpr size_t kLargeBatch = 256;
  static constexpr size_t kSmallBatch = 64;

  /// What is added to the ends of every line.
  struct PixelOffsets {
    float startX = 0.25f;
    float endX = 0.25f;
    float y = 0.25f;
  };

  struct TrialResults {
    std::optional<PixelOffsets> best;
    int blankCount = 0;
  };

  TQmMiniVecDraw();

  void DrawShape(const TGlyphShape& shape, int64_t x, int64_t y);
  void AddLine(float start, float end, float row, TColor32 colour);
  void BlendIntoTarget(int64_t start, int64_t end, int64_t row, TColor32 colour);
  void Flush();
  void LockTarget(const std::shared_ptr<TTexture>& target, LockMode mode);

  void SetPixelOffsets(int startQuarters, int endQuarters, int yQuarters);
  void SetTrialOffsets(int trial);
  bool DrawTrials(const std::shared_ptr<TTexture>& texture);
  TrialResults ReadTrials(const std::shared_ptr<TTexture>& texture);
  uint32_t ReadPixel(int x, int y) const;

  TGlyphCache cache_;
  std::array<std::array<TColor32, kCoverageLevels>, kCoverageBuffers> ramps_{};
  int64_t penX_ = 0;  ///< Quarter pixels.
  int64_t penY_ = 0;

  std::array<TScreenVertex, kLargeBatch> vertices_;
  size_t vertexCount_ = 0;
  size_t vertexCapacity_ = kLargeBatch;
  PixelOffsets offsets_;

  std::shared_ptr<TTexture> target_;
  PixelRows targetPixels_;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace FH50
