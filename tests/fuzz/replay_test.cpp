#include <gtest/gtest.h>

#include "fuzz/rig.h"
#include "fuzz/targets.h"

namespace fuzz {
namespace {

using Reader = testing::TestWithParam<Target>;

TEST_P(Reader, AcceptsItsSeedsAndSurvivesItsFindings) {
  const Target& target = GetParam();
  Rig rig;
  ASSERT_TRUE(rig.Prepare());
  const Inputs seeds = Seeds(target, rig);
  ASSERT_FALSE(seeds.empty());
  for (const std::string& seed : seeds)
    EXPECT_TRUE(target.read(rig, seed)) << testing::PrintToString(seed.substr(0, 200));
  EXPECT_FALSE(target.read(rig, ""));
  for (const std::string& finding : Findings(target)) target.read(rig, finding);
}

INSTANTIATE_TEST_SUITE_P(Each, Reader, testing::ValuesIn(AllTargets()),
                         [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace fuzz
