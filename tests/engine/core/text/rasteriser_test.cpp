#include <gtest/gtest.h>

#include "blockfont.h"
#include "engine/core/text/glyphcache.h"

namespace FH50 {
namespace {

using support::Outline;

constexpr TShapeTransform kUnitIsPixel{4, 4};

TGlyphShape Rasterise(const Outline& outline, const TShapeTransform& transform = kUnitIsPixel, int phaseX = 0,
                      int phaseY = 0) {
  return TGlyphCache().Rasterise(AsBytes(outline.bytes), transform, phaseX, phaseY);
}

/// How many of a pixel's 16 samples a colour slot covers.
int Samples(const TGlyphShape& shape, int x, int y, uint8_t slot = kFillSlot) {
  for (const TSpan& span : shape.spans) {
    if (span.row == y && span.start <= x && x < span.end && span.buffer == BufferOfSlot(slot)) return span.level + 1;
  }
  return 0;
}

TEST(Rasteriser, CoverageFollowsThePhaseAndTheRightEdgeIsInclusive) {
  const Outline box = Outline().Box({-2, -2, 2, 2});
  const TGlyphShape aligned = Rasterise(box);
  EXPECT_EQ(Samples(aligned, -3, 0), 0);
  EXPECT_EQ(Samples(aligned, -2, -2), 16);
  EXPECT_EQ(Samples(aligned, 1, 1), 16);
  EXPECT_EQ(Samples(aligned, 2, 1), 4);
  EXPECT_EQ(Samples(aligned, 0, 2), 0);

  const TGlyphShape shifted = Rasterise(box, kUnitIsPixel, 1, 2);
  EXPECT_EQ(Samples(shifted, -2, 0), 12);
  EXPECT_EQ(Samples(shifted, 0, -2), 8);
  EXPECT_EQ(Samples(shifted, 2, 2), 4);
}

TEST(Rasteriser, EdgesShorterThanASubRowStillCloseTheShape) {
  Outline steps;
  steps.Path(4, {0, 0});
  for (int y = 1; y <= 200; ++y) steps.Path(5, {0, y});
  steps.Path(5, {100, 200}).Path(5, {100, 0}).Path(5, {0, 0});
  const TGlyphShape shape = Rasterise(steps, {0.16f, 0.16f});
  for (int y = 0; y < 8; ++y) EXPECT_EQ(Samples(shape, 1, y), 16) << y;
}

TEST(Rasteriser, ContoursCancelWithinALayerButNotAcrossLayersOrInStrokes) {
  EXPECT_EQ(Samples(Rasterise(Outline().Box({0, 0, 8, 8}).Box({2, 2, 6, 6})), 4, 4), 0);
  EXPECT_EQ(Samples(Rasterise(Outline().Box({0, 0, 8, 8}).Command({1, 2, 1}).Box({2, 2, 6, 6})), 4, 4), 16);

  const TGlyphShape stroked =
      Rasterise(Outline().Box({0, 0, 8, 8}), {.scaleX = 4, .scaleY = 4, .strokeWidths = {3, 1}});
  EXPECT_EQ(Samples(stroked, -3, 4, StrokeSlot(0)), 16);
  EXPECT_EQ(Samples(stroked, -4, 4, StrokeSlot(0)), 0);
  EXPECT_EQ(Samples(stroked, -2, -2, StrokeSlot(0)), 16) << "where two strokes overlap";
  EXPECT_EQ(Samples(stroked, -1, 4, StrokeSlot(1)), 16);
  EXPECT_EQ(Samples(stroked, 1, 4, StrokeSlot(0)), 0) << "under the fill";
  EXPECT_EQ(Samples(stroked, 1, 4), 16);
}

TEST(Rasteriser, ACurveIsThreeLines) {
  const Outline curve = Outline().Path(4, {0, 0}).Path(6, {9, 18, 18, 0}).Path(5, {0, 0});
  const Outline lines = Outline().Path(4, {0, 0}).Path(5, {6, 8}).Path(5, {12, 8}).Path(5, {18, 0}).Path(5, {0, 0});
  EXPECT_EQ(Rasterise(curve).spans, Rasterise(lines).spans);
}

TEST(Rasteriser, OutlinesDefineColoursForLaterFills) {
  const TGlyphShape shape = Rasterise(
      Outline().Command({7, 255, 0, 0, 1, 7, 0, 0, 255, 3, 1}).Box({0, 0, 4, 4}).Command({99}).Box({5, 0, 9, 4}));
  EXPECT_EQ(shape.colours, (std::vector<TColor>{{255, 0, 0, 255}, {0, 0, 255, 255}}));
  EXPECT_EQ(Samples(shape, 1, 1, 2), 16);
  EXPECT_EQ(Samples(shape, 6, 1, 2), 0) << "after the unknown command";
}

TEST(Rasteriser, HugeShapesAreCutOffAndImpossibleOnesDropped) {
  const Outline box = Outline().Box({-100, -100, 100, 100});
  const TGlyphShape huge = Rasterise(box, {1e20f, 1e20f});
  EXPECT_EQ(Samples(huge, -TSpanRasteriser::kReach, -TSpanRasteriser::kReach), 16);
  EXPECT_EQ(huge.spans.back().end, TSpanRasteriser::kReach);
  EXPECT_TRUE(Rasterise(box, {NAN, NAN}).spans.empty());
  EXPECT_TRUE(Rasterise(box, {.scaleX = 0, .scaleY = 0, .strokeWidths = {1, 0}}).spans.empty());
}

TEST(GlyphCache, KeepsOneShapeForEachPhaseAndTransformUntilItGrowsLarge) {
  const Outline box = Outline().Box({0, -100, 1, 100});
  TGlyphCache cache;
  const TGlyphShape* first = &cache.Get(AsBytes(box.bytes), kUnitIsPixel, 0, 0);
  EXPECT_NE(&cache.Get(AsBytes(box.bytes), kUnitIsPixel, 1, 0), first);
  EXPECT_NE(&cache.Get(AsBytes(box.bytes), {.scaleX = 4, .scaleY = 4, .italic = true}, 0, 0), first);
  cache.Trim();
  EXPECT_EQ(&cache.Get(AsBytes(box.bytes), kUnitIsPixel, 0, 0), first);

  // Blank outlines take no time to rasterise, yet their entries count.
  const int frames = 400'000;
  for (int frame = 0; frame < frames; ++frame) {
    cache.Get({}, {1, 1.0f + frame}, 0, 0);
    cache.Trim();
  }
  EXPECT_LT(cache.GetShapeCount(), frames / 2u);
}

}  // namespace
}  // namespace FH50
