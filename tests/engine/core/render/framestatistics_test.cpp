#include "engine/core/render/framestatistics.h"

#include <gmock/gmock.h>

#include "engine/core/base/settings/settings.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

using testing::HasSubstr;
using FrameStatistics = support::FileFixture;

TEST_F(FrameStatistics, RatesAreRefreshedEverySixtyFramesAndUploadsAtMostOnceASecond) {
  TFrameStatistics statistics;
  uint32_t now = 0;
  const auto run = [&](int frames, uint32_t milliseconds, uint32_t uploadBytes) {
    for (int i = 0; i < frames; ++i) statistics.AddFrame(now += milliseconds, uploadBytes);
    return statistics.GetOverlayText().Str();
  };
  EXPECT_THAT(run(59, 20, 2048), HasSubstr("<br> 0.0 FPS<tab pos='75'>20ms"));

  SetSetting("cheatmode", "1");
  SetSetting("current_sprite_count", "7");
  EXPECT_EQ(run(1, 40, 63488),
            "Fernhollow Version 5.0.8.0 CHEAT<br>50.0 FPS<tab pos='75'>40ms<tab pos='140'>Sprites: 7<br>"
            "Mem: 0kB<tab pos='140'>AvgTexThrash: 3kB<br>MaxMem: 0kB<tab pos='140'>MaxTexThrash: 62kB<br>");

  EXPECT_THAT(run(60, 10, 0), AllOf(HasSubstr("101.7 FPS"), HasSubstr("AvgTexThrash: 3kB")));
  EXPECT_THAT(run(60, 10, 0), HasSubstr("AvgTexThrash: 0kB"));
}

}  // namespace
}  // namespace FH50
