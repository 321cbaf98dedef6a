#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/platform/paths/curvedpath.h"
#include "framework/platform/paths/straightpath.h"

namespace {

MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "(" << arg.x << ", " << arg.y << ")";
  return (arg - TVec2(x, y)).Length() < 0.01f;
}

TEST(StraightPath, MovesSteadilyAndStaysAtItsEnd) {
  mtCStraightPath path({0, 0}, {100, -20}, 1000);
  EXPECT_THAT(path.Advance(500), IsAt(50, -10));
  EXPECT_FALSE(path.IsFinished());
  EXPECT_THAT(path.Advance(500), IsAt(100, -20));
  EXPECT_TRUE(path.IsFinished());
  EXPECT_THAT(path.Advance(500), IsAt(100, -20));
}

TEST(ArcPath, BowsUpwardsInEitherDirection) {
  for (const float startX : {-100.0f, 100.0f}) {
    mtCArcPath path({startX, 0}, {-startX, 0}, 1000);
    EXPECT_THAT(path.GetStartPoint(), IsAt(startX, 0));
    EXPECT_THAT(path.Advance(250), IsAt(startX / 2, -27.5f));
    EXPECT_THAT(path.Advance(250), IsAt(0, -40));
    EXPECT_THAT(path.Advance(250), IsAt(-startX / 2, -27.5f));
    EXPECT_THAT(path.Advance(250), IsAt(-startX, 0));
    EXPECT_TRUE(path.IsFinished());
  }
}

TEST(BezierSpline, SharesTheTimeByChordLength) {
  BezierSpline spline({{0, 0}, {10, 0}, {10, 30}}, 400);
  EXPECT_THAT(spline.PointAt(100), IsAt(10, 0));
  EXPECT_THAT(BezierSpline({{0, 0}, {30, 60}}, 300).PointAt(100), IsAt(10, 20));
}

TEST(HookPath, CirclesItsTargetThreeTimesAwayFromTheCentre) {
  for (const float side : {-1.0f, 1.0f}) {
    const TVec2 target(side * 200, 0);
    mtCHookPath path({0, 300}, target, 4000, 50, 50);
    float turned = 0;
    TVec2 last = path.Advance(2400) - target;
    while (!path.IsFinished()) {
      const TVec2 next = path.Advance(16) - target;
      EXPECT_NEAR(next.Length(), 50, 8);
      turned += std::atan2(last.x * next.y - last.y * next.x, Dot(last, next));
      last = next;
    }
    EXPECT_GT(turned * side, 3 * kPi);
  }
  EXPECT_THAT(mtCHookPath({-100, 0}, {100, 0}, 1000, 0, 0).Advance(500), IsAt(0, -40));
}

TEST(HookPath, ALongFrameLandsWhereShortOnesWould) {
  mtCHookPath smooth({0, 300}, {200, 0}, 1000, 50, 10);
  mtCHookPath stalled = smooth;
  TVec2 expected;
  for (int step = 0; step < 90; ++step) expected = smooth.Advance(10);
  EXPECT_THAT(stalled.Advance(900), IsAt(expected.x, expected.y));
}

TEST(Paths, WithoutTimeOrDistanceSitAtTheTarget) {
  EXPECT_THAT(mtCStraightPath({0, 0}, {5, 6}, 0).Advance(0), IsAt(5, 6));
  EXPECT_THAT(mtCArcPath({0, 0}, {5, 6}, 0).Advance(0), IsAt(5, 6));
  EXPECT_THAT(mtCArcPath({5, 6}, {5, 6}, 100).Advance(50), IsAt(5, 6));
}

}  // namespace
