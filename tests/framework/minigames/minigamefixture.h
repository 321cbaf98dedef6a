#pragma once

#include <gmock/gmock.h>

#include "framework/core/random.h"
#include "framework/entities/components/spritecomponent.h"
#include "support/playfixture.h"

/// Plays the scene "game", which a test writes with WriteGame. The parameter seeds the shuffle.
class MiniGameTest : public support::PlayTest, public testing::WithParamInterface<uint32_t> {
 protected:
  void WriteGame(const std::string& entries, const std::vector<std::string>& objects, int size = kObjectSize) {
    WriteScene("game", "miniGameGUI=gui/miniGame.txt, ACT1NextLev=next, " + entries, objects, size);
    WriteScene("next", "", {"sky,0,0,0"});
  }

  void Begin() {
    ASSERT_TRUE(StartPlay());
    SetRandomSeed(GetParam());
    Enter("game");
    ASSERT_FALSE(Manager().IsListComplete());
  }

  void QuitAndContinue() {
    Stop();
    Begin();
  }

  void ExpectWon() {
    EXPECT_TRUE(Manager().IsListComplete());
    EXPECT_FALSE(Manager().WasMiniGameSkipped());
    RunFrame();
    EXPECT_FALSE(IsWindowShown(kSkipButton)) << "a solved puzzle has nothing to skip";
    EXPECT_TRUE(WaitForScene("next"));
  }

  static constexpr const char* kSkipButton = "GUIMinigameSkipButton";

  void ExpectSkippingSolves() {
    ASSERT_TRUE(IsWindowShown(kSkipButton));
    ClickOn(kSkipButton);
    RunFrame();
    EXPECT_FALSE(IsWindowShown(kSkipButton));
    Manager().ForEachEntity(
        [](mtCHOGEntity& entity) { EXPECT_FALSE(Manager().BlocksCompletion(entity)) << GetEntityName(entity); });
    Wait(1300);
    EXPECT_FALSE(Manager().IsListComplete()) << "the player gets a look at the solution";
    EXPECT_TRUE(WaitForScene("next"));
  }
};

inline const auto kOneSeed = testing::Values(1u);
inline const auto kSeeds = testing::Values(1u, 77u, 123456789u);
