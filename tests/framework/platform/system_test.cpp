#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/random.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/system/threadmanager.h"
#include "support/platformfixture.h"

namespace {

using Platform = support::PlatformTest;

TEST_F(Platform, NamesEachUnknownLabelOnceAndOnlyWhenItIsShown) {
  WriteAsset("strings.xml",
             "<Workbook><Worksheet><Table><Row><Cell><Data>hello</Data></Cell><Cell><Data>Good day</Data></Cell></Row>"
             "<Row><Cell><Data>broken</Data></Cell><Cell><Data>Day %night%</Data></Cell></Row>"
             "</Table></Worksheet></Workbook>");
  ASSERT_TRUE(StartPlatform());
  EXPECT_EQ(gStringTable->GetString("hello"), "Good day");
  EXPECT_TRUE(gStringTable->HasString("hello"));
  EXPECT_FALSE(gStringTable->HasString("asked"));
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(gStringTable->GetString("unheardof"), MissingTextMarker());
    EXPECT_EQ(gStringTable->GetString("broken"), MissingTextMarker());
  }
  EXPECT_EQ(gStringTable->GetString(""), "");
  EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("asked")));
  EXPECT_THAT(Log(), testing::HasSubstr(
                         "ERROR: strings.xml: there is no string unheardof, so \"#####\" shows in its place\r\n"));
  EXPECT_THAT(Log(), testing::HasSubstr("ERROR: strings.xml: the string broken has a %...% that cannot be filled in"));
  EXPECT_EQ(Log().find("unheardof"), Log().rfind("unheardof"));
}

TEST_F(Platform, SeedsFromTheTimeOfDay) {
  ASSERT_TRUE(StartPlatform());
  const auto firstDrawAfter = [&](uint32_t milliseconds) {
    clock.Advance(milliseconds);
    gPlatform->SeedRandom();
    return GameRandomGenerator::Draw();
  };
  const uint32_t first = firstDrawAfter(0);
  EXPECT_EQ(firstDrawAfter(0), first);
  EXPECT_NE(firstDrawAfter(1000), first);
}

TEST_F(Platform, OpensWebAddressesButNoPrograms) {
  ASSERT_TRUE(StartPlatform());
  gPlatform->OpenURL("/bin/sh");
  gPlatform->OpenURL("https://example.org/park");
  EXPECT_THAT(launcher.started, testing::ElementsAre(testing::Contains("https://example.org/park")));
}

TEST(ThreadManager, RunsJobsAtOnceAndNeverReusesAnId) {
  mtCThreadManager threads;
  int innerId = -1;
  const int outerId = threads.StartThread([&] { innerId = threads.StartThread([] {}); });
  EXPECT_EQ(innerId, 0);
  EXPECT_EQ(outerId, 1);
  EXPECT_TRUE(threads.IsThreadFinished(outerId));

  threads.Update();
  EXPECT_TRUE(threads.IsThreadFinished(outerId));
  EXPECT_EQ(threads.StartThread([] {}), 2);
}

TEST(Service, CanBeReachedWhileItsInstanceIsDestroyed) {
  static Service<struct Parting> service;
  static bool reachable = false;
  struct Parting {
    ~Parting() { reachable = service.Get() == this; }
  };
  service.Create();
  service.Destroy();
  EXPECT_TRUE(reachable);
  EXPECT_FALSE(service);
}

}  // namespace
