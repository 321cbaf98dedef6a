#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/base/settings/settings.h"
#include "engine/platform/gamestate/gamestate.h"
#include "support/enginefixture.h"

namespace FH50 {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class Metrics : public support::EngineTest {
 protected:
  Metrics() {
    setenv("TZ", "UTC", 1);
    tzset();
  }

  bool StartRecording() { return Start({.settings = {{"glimmer", "1"}}}); }

  static void Set(std::initializer_list<std::pair<const char*, const char*>> states) {
    for (const auto& [name, value] : states) TGameState::SetState(name, value);
  }

  std::vector<std::string> Records(const char* file = "metrics.txt") const {
    std::vector<std::string> records;
    std::istringstream lines(support::ReadFile(UserFolder() / file));
    for (std::string line; std::getline(lines, line);) records.push_back(line);
    return records;
  }
};

TEST_F(Metrics, AStatusBlockIsWrittenAtOnceWithItsFieldsQuoted) {
  ASSERT_TRUE(StartRecording());
  Set({{"outputfile", "own.txt"}, {"level", "3"}, {"place", "Lake"}});
  clock.Advance(61'000);
  Set({{"begin-status", "Progress"},
       {"add-state", "level"},
       {"add-state", "place"},
       {"add-state", "unknown"},
       {"level", "9"},
       {"add-value", "1,5"},
       {"add-value", "a \"b\""},
       {"add-value", "-1"},
       {"end-status", ""}});
  EXPECT_THAT(Records("own.txt"),
              ElementsAre("Progress,02.03.2021,12:01:01,61,3,\"Lake\",\"\",\"1,5\",\"a \"\"b\"\"\",\"-1\"\r"));
}

TEST_F(Metrics, EveryStateIsAStopwatch) {
  ASSERT_TRUE(StartRecording());
  const struct {
    const char* name;
    const char* value;
    uint32_t wait;
    const char* reading;
  } steps[] = {
      {"hunt", "1", 2500, "        2500"},  // Started at time 0.
      {"hunt", "0", 700, "        2500"},
      {"hunt", "again", 100, "        2600"},
      {"hunt", "restart now", 40, "          40"},
      {"elapsed-time:hunt", "900000", 50, "      900000"},  // More than the engine clock shows.
      {"hunt", "1", 2500, "      902500"},
  };
  for (const auto& step : steps) {
    TGameState::SetState(step.name, step.value);
    clock.Advance(step.wait);
    EXPECT_EQ(TGameState::Instance()->GetState("elapsed-time:hunt"), step.reading) << step.value;
  }
  Set({{"begin-status", "T"}, {"add-timer", "hunt"}, {"add-timer", "unknown"}, {"end-", ""}});
  EXPECT_THAT(Records(), ElementsAre(testing::EndsWith(",902,0\r")));
}

TEST_F(Metrics, PlayingTimeAddsUpOverRunsAndDecidesTheElapsedBlocks) {
  const auto plan = [] {
    Set({{"begin-elapsed:1", "One"}, {"end-", ""}, {"begin-elapsed:2", "Two"}, {"end-", ""}});
    Set({{"begin-session", "Run"}, {"add-value", "1"}, {"end-", ""}});
    Set({{"begin-session", "Run"}, {"add-value", "2"}, {"end-", ""}});
  };
  ASSERT_TRUE(StartRecording());
  plan();
  clock.Advance(90'000);
  Stop();
  EXPECT_EQ(support::ReadFile(UserFolder() / "time.dat"), std::string("\x90\x5F\x01\x00", 4));
  EXPECT_THAT(Records(), ElementsAre("Run,02.03.2021,12:01:30,90,1,2\r", StartsWith("One,"),
                                     StartsWith("ComputerSpecFields,"), StartsWith("ComputerSpecs,")));
  EXPECT_THAT(Records().at(2), HasSubstr(",90,\"MaxTextureSize\",\"PixelShaderMask\","));

  std::filesystem::remove(UserFolder() / "metrics.txt");
  ASSERT_TRUE(StartRecording());
  plan();
  clock.Advance(29'999);
  TGameState::Instance()->QueryMuteGame();
  EXPECT_THAT(Records(), IsEmpty());
  clock.Advance(1);
  TGameState::Instance()->QueryMuteGame();
  EXPECT_THAT(Records(), ElementsAre("Two,02.03.2021,12:02:00,120\r"));
}

TEST_F(Metrics, ItsFilesTouchNoOtherFileOfTheFolderAndNameWhatStoodInTheirPlace) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(StartRecording());
  Stop();
  for (const char* file : {"time.dat", "metrics.txt"}) fs::remove(UserFolder() / file);
  support::WriteFile(UserFolder() / "user00.dat", "Ann's save");
  support::WriteFile(UserFolder() / "user01.dat", "Bob's save");
  fs::create_symlink("user00.dat", UserFolder() / "time.dat");
  fs::create_symlink("user01.dat", UserFolder() / "metrics.txt");
  ASSERT_TRUE(StartRecording());
  Set({{"begin-session", "Run"}, {"add-value", "1"}, {"end-", ""}});
  clock.Advance(90'000);
  Stop();
  EXPECT_EQ(support::ReadFile(UserFolder() / "user00.dat"), "Ann's save");
  EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat"), "Bob's save");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(UserFolder() / "time.dat")))
      << "the game's own, in the link's place";
  EXPECT_THAT(Log(), HasSubstr("time.dat was a link to user00.dat"));
  EXPECT_THAT(Log(), HasSubstr("metrics.txt: it is a link to user01.dat, another file of its own folder"));
}

TEST_F(Metrics, ElapsedBlocksSurviveABadMinuteAndFallingDueWhileOpen) {
  ASSERT_TRUE(StartRecording());
  Set({{"begin-elapsed:soon", "Never"}, {"add-value", "1"}, {"end-", ""}, {"begin-elapsed:1", "Late"}});
  clock.Advance(60'000);
  Set({{"add-value", "7"}, {"end-", ""}, {"level", "1"}});
  EXPECT_THAT(
      Records(),
      ElementsAre("TGlimmerHandlerError,02.03.2021,12:00:00,0,\"Incorrect time value in: begin-elapsed:soon\"\r",
                  "Late,02.03.2021,12:01:00,60,7\r"));
}

TEST_F(Metrics, TheShippedSettingsRecordNothing) {
  WriteAsset("settings.xml", support::ReadFile(support::SourcePath("assets/settings.xml")));
  ASSERT_TRUE(Start());
  EXPECT_TRUE(GetSettingBool("vsyncwinmode"));
  EXPECT_FALSE(GetSettingBool("postmetrics"));
  Stop();
  EXPECT_FALSE(std::filesystem::exists(UserFolder() / "metrics.txt"));
  EXPECT_FALSE(std::filesystem::exists(UserFolder() / "time.dat"));
}

}  // namespace
}  // namespace FH50
