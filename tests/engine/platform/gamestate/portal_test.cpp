#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "engine/core/sound/soundmanager.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/gamestate/gamestate.h"
#include "engine/platform/gamestate/portalharness.h"
#include "host/system/descriptor.h"
#include "support/enginefixture.h"

namespace FH50 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The test is the portal's host, at the other end of a socket.
class Portal : public support::EngineTest {
 protected:
  bool StartHosted(const std::string& options) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return false;
    host_ = host::Descriptor(ends[0]);
    const host::Descriptor game(ends[1]);
    return Start({.commandLine = TString::FormatPrintf("-wnd=%x ", game.Get()).Str() + options});
  }

  void Command(uint32_t number, uint32_t message = 0x400) {
    const std::array<uint32_t, 3> words{message, number, 0};
    ASSERT_EQ(write(host_.Get(), words.data(), sizeof words), std::ssize(words) * 4);
    RunFrame(0);
  }

  /// The texts that have arrived since the last call.
  std::vector<std::string> Received() {
    std::vector<std::string> texts;
    std::string text;
    for (std::array<char, 12> message; recv(host_.Get(), message.data(), message.size(), MSG_DONTWAIT) == 12;) {
      EXPECT_EQ(std::string(message.data(), 4), std::string("\0\4\0\0", 4));
      text.append(message.data() + 4, 8);
      const size_t end = text.find('\0');
      if (end == std::string::npos) continue;
      EXPECT_EQ(text.find_first_not_of('\0', end), std::string::npos);
      texts.push_back(std::exchange(text, {}).substr(0, end));
    }
    EXPECT_EQ(text, "") << "a text has no terminator";
    return texts;
  }

  static float Volume() { return TSoundManager::Instance()->GetGroupVolume(TSoundManager::kAllGroups); }
  static TGameState& State() { return *TGameState::Instance(); }

  host::Descriptor host_;
};

TEST_F(Portal, AnMsnGameIsSilentUntilTheHostStartsItAndReportsItsScore) {
  ASSERT_TRUE(StartHosted("-msn"));
  EXPECT_EQ(State().GetState("systemmode"), "msn");
  TSoundManager::Instance()->SetMasterVolume(0.5f);
  for (const char* state : {"loadbroadcast", "sessionready", "sessionready", "loadbroadcast", "score", "gamemode"}) {
    State().SetValue(state, "7");
  }
  EXPECT_THAT(Received(), ElementsAre("LoadBroadcast(\"<data><percentcomplete>100</percentcomplete></data>\")",
                                      "SessionReady(\"<data></data>\")", "GameReady(\"<data><mode>7</mode></data>\")"));
  Command(5);
  EXPECT_EQ(Volume(), 0);
  EXPECT_TRUE(State().QueryMuteGame());
  Command(7);
  EXPECT_EQ(Volume(), 0.5f);

  for (const int score : {100, 200, 1200}) {
    clock.Advance(3000);
    State().SetValue("score", score);
  }
  State().SetValue("breaknow", 1);
  State().SetValue("gameover", 1);
  EXPECT_THAT(Received(), ElementsAre("ScoreBroadcast(\"<game><score>100</score><time>3</time></game>\")",
                                      "ScoreBroadcast(\"<game><score>1200</score><time>9</time></game>\")",
                                      "GameBreak(\"<data><breakpoint>1</breakpoint></data>\")",
                                      "ScoreSubmit(\"<game><score>1200</score><time>9</time></game>\")",
                                      "GameEnd(\"<gamedata></gamedata>\")"));
  EXPECT_EQ(Volume(), 0);
}

TEST_F(Portal, TheEngineClockStandsStillWhileTheGameWaits) {
  ASSERT_TRUE(StartHosted("-msn"));
  for (const uint32_t expected : {100u, 200u}) {
    clock.Advance(100);
    Command(4);
    clock.Advance(5000);
    EXPECT_EQ(TPlatform::Instance()->GetTimer(), expected);
    Command(5, 0x402);
    EXPECT_TRUE(IsWaitingForHost());
    Command(9);
    EXPECT_EQ(TPlatform::Instance()->GetTimer(), expected);
  }
}

TEST_F(Portal, OnlyALaterStartIsARestart) {
  ASSERT_TRUE(StartHosted("-msn"));
  const struct {
    uint32_t command;
    bool restarts, jumps;
    float volume;
  } steps[] = {{7, false, false, 1}, {7, true, false, 1},  {2, false, false, 0},  {3, false, false, 1},
               {1, false, true, 0},  {7, false, false, 1}, {99, false, false, 1}, {8, true, false, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(&step - steps);
    Command(step.command);
    EXPECT_EQ(State().QueryRestartMode(), step.restarts);
    EXPECT_EQ(State().QueryJumpToMenu(), step.jumps);
    EXPECT_EQ(Volume(), step.volume);
  }
}

TEST_F(Portal, AZylomGameNeverWaitsAndOffersARestartAfterItsInterval) {
  ASSERT_TRUE(StartHosted("-zylom -com_interval=10"));
  Command(7);
  State().SetValue("level", 2);
  State().SetValue("sublevel", 5);
  State().SetValue("pause", 1);
  EXPECT_EQ(Volume(), 0);
  clock.Advance(60'000);
  State().SetValue("pause", 0);
  clock.Advance(10'999);
  for (const char* state : {"loadbroadcast", "gameover", "restartbutton"}) State().SetValue(state, 1);
  EXPECT_EQ(State().GetState("restartbutton"), "0");
  EXPECT_EQ(Volume(), 1);
  clock.Advance(1);
  EXPECT_EQ(State().GetState("restartbutton"), "1");
  State().SetValue("restartbutton", 1);
  EXPECT_THAT(Received(), ElementsAre("GamePause(\"<data>true</data>\")", "GamePause(\"<data>false</data>\")",
                                      "ScoreSubmit(\"<game><score>0</score><time>10</time><level>2</level>"
                                      "<sublevel>5</sublevel></game>\")",
                                      "GameEnd(\"<gamedata></gamedata>\")", "Restart"));
}

TEST_F(Portal, AolAndTheTestHarnessSendNothing) {
  for (const auto& [options, mode] : {std::pair{"-aol", "aol"}, {"-pq=1", "msn"}}) {
    SCOPED_TRACE(options);
    ASSERT_TRUE(StartHosted(options));
    State().SetValue("gameover", 1);
    EXPECT_EQ(State().GetState("systemmode"), mode);
    EXPECT_THAT(Received(), IsEmpty());
    EXPECT_FALSE(IsWaitingForHost());
    Stop();
  }
}

TEST_F(Portal, TheGameOutlivesItsHost) {
  ASSERT_TRUE(StartHosted("-zylom"));
  host_ = host::Descriptor();
  State().SetValue("gameover", 1);
  EXPECT_TRUE(RunFrames(2));
}

}  // namespace
}  // namespace FH50
