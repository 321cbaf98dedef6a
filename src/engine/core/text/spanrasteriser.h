#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math/vector.h"

namespace FH50 {

/// Text is placed and sampled in quarter pixels.
inline constexpr int kSubPixels = 4;

/// Colour slots with a fixed use. Shapes may define their own colours from slot 1 upwards.
inline constexpr uint8_t kTransparentSlot = 0;
inline constexpr uint8_t kFillSlot = 1;
constexpr uint8_t StrokeSlot(int stroke) { return static_cast<uint8_t>(255 - stroke); }

/// Layers 0 and 1 hold the two strokes; fills lie above them.
inline constexpr int kStrokeCount = 2;
inline constexpr uint8_t kFirstFillLayer = kStrokeCount;

/// Coverage is counted apart for each stroke, for the main fill and for all further fills together.
inline constexpr int kCoverageBuffers = 4;
constexpr int BufferOfSlot(uint8_t slot) {
  if (slot >= StrokeSlot(kStrokeCount - 1)) return StrokeSlot(0) - slot;
  return slot == kFillSlot ? 3 : 2;
}

/// Overlapping spans can count more than the 16 samples of a pixel.
inline constexpr int kCoverageLevels = 32;

/// Pixels of one row with equal coverage, relative to the pixel that holds the shape's origin.
struct TSpan {
  int16_t start = 0;
  int16_t end = 0;  ///< Exclusive.
  int16_t row = 0;
  uint8_t level = 0;  ///< Covered samples less one.
  uint8_t buffer = 0;

  bool operator==(const TSpan&) const = default;
};

/// How a shape's own units become quarter pixels: slanted, scaled, then turned.
struct TShapeTransform {
  float scaleX = 1;
  float scaleY = 1;
  float cos = 1;
  float sin = 0;
  std::array<float, kStrokeCount> strokeWidths{};  ///< Pixels; 0 is no stroke.
  bool italic = false;

  bool operator==(const TShapeTransform&) const = default;
};

/// Italic text leans one unit to the right for this many units of height.
inline constexpr float kItalicRise = 3;

/// Scan-converts polygons into anti-aliased spans, with 4 x 4 samples a pixel. Whatever lies more than `kReach` pixels
/// from the shape's origin is cut off.
class TSpanRasteriser {
 public:
  static constexpr int kReach = 1600;

  /// Starts a shape whose origin lies `phaseX` and `phaseY` quarter pixels (0 to 3) into its pixel.
  void BeginShape(const TShapeTransform& transform, int phaseX, int phaseY);

  /// Adds an edge in shape units. Fill layers are even-odd for each colour slot.
  void AddEdge(TVec2 from, TVec2 to, uint8_t slot, uint8_t layer);

  /// Adds a band with rounded ends round a segment. The bands of one stroke merge where they overlap.
  void AddStroke(TVec2 from, TVec2 to, int stroke);

  /// Appends the spans of the shape, from the top row down.
  void Rasterise(std::vector<TSpan>& spans);

 private:
  static constexpr int kColumns = 2 * kReach;

  /// Where an edge meets the sample line of a sub-row.
  struct Crossing {
    int32_t subRow;
    float x;
    uint8_t slot;
    uint8_t layer;
    int8_t winding;
  };

  /// One pixel row, as the change of coverage from each column to the next.
  struct CoverageBuffer {
    std::array<int16_t, kColumns + 1> deltas{};
    int firstDirty = kColumns;
    int lastDirty = -1;
  };

  TVec2 Transform(TVec2 point) const;
  void ScanSubRow(const Crossing* begin, const Crossing* end);
  void AccumulateSpan(int x1, int x2, uint8_t slot);
  void FlushRow(int row, std::vector<TSpan>& spans);

  TShapeTransform transform_;
  int phaseX_ = 0;
  int phaseY_ = 0;
  int layerCount_ = 0;
  std::vector<Crossing> crossings_;
  std::array<CoverageBuffer, kCoverageBuffers> coverage_;
};

}  // namespace FH50
