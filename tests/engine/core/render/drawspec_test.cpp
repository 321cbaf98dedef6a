#include "engine/core/render/drawspec.h"

#include <gtest/gtest.h>

#include "engine/core/render/quad.h"

namespace FH50 {
namespace {

TEST(DrawSpec, AChildIsSeenThroughItsParent) {
  TDrawSpec parent({100, 0}, 0.5f, 2, TDrawSpec::kMirrorX | TDrawSpec::kMirrorY | TDrawSpec::kUseOffset);
  parent.colour = TColor(255, 0, 0, 255);
  parent.blendMode = BlendMode::kBlendAdditiveAlpha;
  TDrawSpec child({10, 5}, 0.5f, 3, TDrawSpec::kMirrorX | TDrawSpec::kUseSourceRect);

  const TDrawSpec seen = child.Concat(parent);
  EXPECT_EQ(TVec2(1, 1) * seen.matrix, TVec2(126, 16));
  EXPECT_EQ(seen.alpha, 0.25f);
  EXPECT_EQ(seen.flags, TDrawSpec::kMirrorY | TDrawSpec::kUseSourceRect);
  EXPECT_EQ(seen.colour, TColor(255, 255, 255, 255));
  EXPECT_EQ(seen.blendMode, BlendMode::kBlendAdditiveAlpha);

  child.blendMode = BlendMode::kBlendSubtractive;
  EXPECT_EQ(child.Concat(parent).blendMode, BlendMode::kBlendSubtractive);
}

TEST(Quad, IsTransformedInPlaceAndClampsItsAlpha) {
  QuadCorners corners = {TVec2(0, 0), TVec2(1, 0), TVec2(1, 1), TVec2(0, 1)};
  const TColor tint(255, 128, 0, 0);
  const QuadVertices quad =
      BuildTransformedQuadVertices({10, 20}, corners, {{0.25f, 0.5f}, {0.75f, 1}}, TMat3().Scale(2, 3), 1.5f, tint);
  EXPECT_EQ(corners[2], TVec2(2, 3));
  EXPECT_EQ(quad[2].position, TVec3(12, 23, 0.1f));
  EXPECT_EQ(quad[1].uv, TVec2(0.75f, 0.5f));
  EXPECT_EQ(quad[3].colour.argb, 0xFFFF8000);
  EXPECT_EQ(BuildQuadVertices(corners, {}, -0.2f, tint)[0].colour.argb, 0x00FF8000u);
}

}  // namespace
}  // namespace FH50
