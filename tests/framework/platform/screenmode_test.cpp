#include "framework/platform/display/screenmode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScreenModes, AreChosenByShapeAndSize) {
  constexpr mtPoint kNormal(1024, 768);
  constexpr mtPoint kWide(1366, 768);
  const std::vector<mtCScreenMode> desktop = {{{1280, 1024}, 32}, {{1920, 1080}, 32}, {{1280, 720}, 32},
                                              {kNormal, 32},      {{1440, 900}, 24},  {{800, 600}, 32}};
  const struct {
    const char* name;
    std::vector<mtCScreenMode> modes;
    mtPoint wideScene;
    DisplaySizes expected;
  } cases[] = {
      {"no wide layout", desktop, {1366, 0}, {kNormal, kNormal}},
      {"smallest wide mode that holds the scene", desktop, kWide, {kWide, {1440, 900}}},
      {"wide modes too small", {{{1280, 720}, 32}, {{1280, 960}, 32}}, kWide, {kNormal, {1280, 960}}},
      {"16-bit modes do not count", {{kNormal, 16}, {{1280, 1024}, 32}}, {}, {kNormal, {1280, 1024}}},
      {"small desktop", {{{800, 600}, 32}, {{640, 480}, 32}}, {}, {{800, 600}, {800, 600}}},
      {"no mode of the scene's shape", {{{1920, 1080}, 32}}, {}, {kNormal, kNormal}},
  };
  for (const auto& test : cases) {
    const DisplaySizes sizes = ComputeTargetSizes({kNormal, test.wideScene}, test.modes);
    EXPECT_EQ(sizes.windowed, test.expected.windowed) << test.name;
    EXPECT_EQ(sizes.fullScreen, test.expected.fullScreen) << test.name;
  }
}

}  // namespace
