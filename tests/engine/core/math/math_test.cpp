#include <gmock/gmock.h>

#include <random>
#include <set>

#include "engine/core/math/color.h"
#include "engine/core/math/convert.h"
#include "engine/core/math/matrix.h"
#include "engine/core/math/random.h"
#include "engine/core/math/rect.h"

namespace FH50 {
namespace {

constexpr float kTolerance = 1e-5f;
constexpr float kQuarterTurn = kPi / 2;

void ExpectNear(const TMat4& actual, const TMat4& expected) {
  EXPECT_THAT(actual.ToArray(), testing::Pointwise(testing::FloatNear(kTolerance), expected.ToArray()));
}

void ExpectNear(const TVec3& actual, const TVec3& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << "component " << i;
}

TEST(Vector, NormalizingLeavesZeroAlone) {
  EXPECT_EQ(TVec3().Normalize(), TVec3());
  ExpectNear(TVec3(3, 4, 0).Normalize(), {0.6f, 0.8f, 0});
}

TEST(Matrix, RotationsTurnEachAxisTowardsTheNext) {
  ExpectNear(TVec3(0, 1, 0) * TMat4().RotateX(kQuarterTurn), {0, 0, 1});
  ExpectNear(TVec3(0, 0, 1) * TMat4().RotateY(kQuarterTurn), {1, 0, 0});
  ExpectNear(TVec3(1, 2, 3) * TMat4().RotateAxis(TVec3(1, 1, 1).Normalize(), 2 * kPi / 3), {3, 1, 2});
  const TMat4 chain = TMat4().Translate({5, 6, 7}).RotateZ(kQuarterTurn).Scale(1, 2, 3);
  ExpectNear(TVec3() * chain, {-6, 10, 21});
  ExpectNear(TMat4::TransformPointTransposed(chain.Transpose(), {1, 0, 0}), {-6, 12, 21});
}

TEST(Matrix, Inverts) {
  const TMat4 m(2, 1, 0, 1, 0, 3, 1, 2, 1, 0, 4, 0, 1, 2, 3, 5);
  ExpectNear(m * m.Inverse(), {});
  EXPECT_EQ(TMat4(m[0], m[1], m[0], m[3]).Inverse(), TMat4());
  EXPECT_EQ(TMat4().Scale(2, 3, 4).Translate({1, 2, 3}).Determinant(), 24);
  EXPECT_EQ(TMat3(0, 1, 0, 2, 0, 0, 5, 5, 1).Determinant(), -2);
}

TEST(Matrix, PlaneRotationAndScaleKeepTheTranslation) {
  const TMat3 turned(0, 1, 0, -1, 0, 0, 10, 20, 1);
  EXPECT_EQ(TVec2(1, 2) * turned, TVec2(8, 21));
  EXPECT_EQ(TVec2(1, 2) * (turned * turned), TVec2(-11, 28));
  EXPECT_EQ(TMat3(turned).Scale(2, 3), TMat3(0, 3, 0, -2, 0, 0, 10, 20, 1));
  const TMat3 rotated = TMat3(2, 0, 5, 0, 3, 7, 10, 20, 1).Rotate(kQuarterTurn);
  ExpectNear(rotated[0], {0, 2, 0});
  ExpectNear(rotated[1], {-3, 0, 0});
  ExpectNear(rotated[2], {10, 20, 1});
}

TEST(Matrix, Projects) {
  ExpectNear(TMat4().SetOrtho(-1, 3, -2, 6, 0.5f, 10),
             {{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 1 / 9.5f, 0}, {-0.5f, -0.5f, -0.5f / 9.5f, 1}});
  ExpectNear(TMat4().SetPerspectiveFovShifted(1, 100, kQuarterTurn, 2, {0.5f, -0.25f}),
             {{1, 0, 0, 0}, {0, 4 / 3.0f, 0, 0}, {1, 1 / 3.0f, 100 / 99.0f, 1}, {0, 0, -100 / 99.0f, 0}});
  ExpectNear(TMat4().SetPerspectiveFovShifted(1, 100, kQuarterTurn, 2, {1, 0}),
             {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {-10000, 0, 100 / 99.0f, 1}, {0, 0, -100 / 99.0f, 0}});
}

TEST(Color, PackingTruncatesAndSpills) {
  EXPECT_EQ(TColor32(TColor(1.0f, 0.5f, 0.0f, 1.0f)).argb, 0xFFFF7F00);
  EXPECT_EQ(TColor32(TColor(1.5f, 0.0f, 0.0f, 0.0f)).argb, 0x017E0000u);
  TColor32 packed(0x10, 0x20, 0x30, 0xFF);
  packed.SetA(0x80);
  EXPECT_EQ(packed.argb, 0x80102030);
  EXPECT_EQ(TColor::FromColor32(packed), TColor(0x10, 0x20, 0x30, 0x80));
}

TEST(Color, ComesFromHueSaturationAndLightness) {
  const std::pair<TVec3, TVec3> cases[] = {
      {{0, 1, 0.5f}, {1, 0, 0}},
      {{1 / 3.0f, 1, 0.5f}, {0, 1, 0}},
      {{1.5f, 1, 0.5f}, {0, 1, 1}},
      {{2.5f, 1, 0.5f}, {0, 0, 0}},
      {{0.3f, 2, 0.5f}, {-0.1f, 1.5f, -0.5f}},
      {{0.1f, 0.5f, 0.25f}, {0.375f, 0.275f, 0.125f}},
  };
  for (const auto& [hsl, rgb] : cases) {
    const TColor color = TColor::FromHSL(hsl.x, hsl.y, hsl.z, 1);
    ExpectNear({color.r, color.g, color.b}, rgb);
  }
}

TEST(Rect, EmptyAndDisjointOnesGetNoSpecialTreatment) {
  EXPECT_EQ(TRect::Intersection({0, 1, 10, 11}, {20, 21, 30, 31}), TRect(20, 21, 10, 11));
  EXPECT_EQ(TRect::Union({}, {5, 5, 10, 11}), TRect(0, 0, 10, 11));
}

TEST(Convert, Saturates) {
  for (const auto& [value, whole] :
       {std::pair<double, int>{-2.9, -2}, {3e9, INT32_MAX}, {-INFINITY, INT32_MIN}, {NAN, 0}}) {
    EXPECT_EQ(TruncateToInt(value), whole) << value;
  }
  EXPECT_EQ(SaturateTo<uint8_t>(-1), 0);
  EXPECT_EQ(SaturateTo<int64_t>(0x1p63), INT64_MAX);
}

TEST(Random, IsTheMersenneTwister) {
  TRandom random;
  for (const uint32_t word : {3734551226u, 2527198112u, 2434004870u}) EXPECT_EQ(random.NextUInt32(), word);

  random.Seed(7);
  std::mt19937 reference(7);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.NextUInt32(), reference());
  EXPECT_NEAR(random.NextFloat(), reference() / 0x1p32, 1e-6);
  EXPECT_NEAR(random.NextDouble53(), reference() / 0x1p32, 1e-7);
}

TEST(Random, RangesIncludeBothEnds) {
  TRandom random;
  const auto drawn = [&random](int low, int high) {
    std::set<int> values;
    for (int i = 0; i < 200; ++i) values.insert(random.RangeInt(low, high));
    return values;
  };
  EXPECT_EQ(drawn(-2, 2), (std::set{-2, -1, 0, 1, 2}));
  EXPECT_EQ(drawn(5, 1), (std::set{3, 4, 5}));
  EXPECT_EQ(drawn(INT32_MIN, INT32_MAX).size(), 200u);
}

}  // namespace
}  // namespace FH50
