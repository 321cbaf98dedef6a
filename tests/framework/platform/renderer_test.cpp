#include "framework/platform/display/renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RecordingRenderer : mtIRenderer {
  bool BeginDraw() override { return true; }
  void EndDraw() override {}
  void Begin2d() override { calls += "(2"; }
  void End2d() override { calls += "2)"; }
  void Begin3d() override { calls += "(3"; }
  void End3d() override { calls += "3)"; }
  void SetPerspective(float, float, float) override {}
  void AddLight(const mtI3dLight&) override {}
  void RemoveLight(const mtI3dLight&) override {}

  std::string calls;
};

TEST(Renderer, DrawablesOfOneKindShareABlock) {
  using enum DrawMode;
  RecordingRenderer renderer;
  for (const DrawMode mode : {kNone, k2d, k2d, k3d, k3d, k2d, kNone, kNone}) renderer.SwitchMode(mode);
  EXPECT_EQ(renderer.calls, "(22)(33)(22)");
}

}  // namespace
