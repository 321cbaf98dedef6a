#include <cstdio>

#include "framework/core/gui/screenfade.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "play/campaign.h"
#include "play/monkey.h"
#include "play/park.h"
#include "play/player.h"
#include "support/fakewindowsystem.h"

// A monkey and a player take turns. Whatever the monkey leaves behind, the player can finish a scene by pointer alone.

namespace {

constexpr int kBurstsInATurn = 200;

/// From any screen, these lead towards a scene.
const std::initializer_list<const char*> kWaysOn = {
    "InfoBoxButton",
    "ConfirmNoButton",
    "QuitConfirmNoButton",
    "NewPlayerCancelButton",
    "ChoosePlayerOKButton",
    "ChoosePlayerNewButton",
    "OptionsDoneButton",
    "CreditsScreenDoneButton",
    "LangEngButton",
    "AdvertDoneButton",
    "HighScoresCloseButton",
    "AchievementsScreenDoneButton",
    "WildlifeScreenDoneButton",
    "StoryPanelDoneButton",
    "JigsawPopupCloseButton",
    "PauseContinueButton",
    "MainMenuContinueButton",
    "MainMenuNewGameButton",
    "MoviePanelSkipMovieButton",
    "ConversatoinPanleDoneButton",
    "CollectInventoryDoneButton",
    "wellDonwWindowContinueButton",
    "ScenePopupGoButton",
    "GUIMapContinueButton",
    "GUIEndScreenPauseButton",
};

class RandomInput : public Player {
 protected:
  void FinishAScene() {
    ASSERT_TRUE(WaitUntil([this] { return StepTowardsPlay(); })) << Whereabouts();
    PlayScene();
    ASSERT_TRUE(Manager().IsListComplete()) << Whereabouts();
    ASSERT_TRUE(WaitUntil([this] { return StepTowardsPlay(); })) << Whereabouts();
  }

  static std::string Whereabouts() {
    return "in '" + SceneName().Str() + "' under " + gWindowManager->GetTopModalWindow()->GetName().Str();
  }

 private:
  /// True once a scene with something left to do is open to the pointer.
  bool StepTowardsPlay() {
    if (IsScreenFading()) return false;
    const TString top = gWindowManager->GetTopModalWindow()->GetName();
    if (top == "NewPlayerMenuWindow" && gProfileManager->CountProfiles() == 0) {
      ClickOn("NewPlayerTextField");
      CreatePlayer();
      return false;
    }
    if (PressAnyOf(kWaysOn) || IsOtherModalOpen() || SceneName().IsEmpty() || Manager().IsLeaving()) return false;
    if (SceneName() != "map") return !Manager().IsListComplete();

    // The newest stop on the map.
    for (auto scene = kTrip.rbegin(); scene != kTrip.rend() && !IsOtherModalOpen(); ++scene) {
      if (const auto point = FindPointOn(Entity("NAV-" + *scene))) ClickAt(*point);
    }
    return false;
  }
};

TEST_F(RandomInput, AlwaysLeavesAWayOn) {
  const int seed = CampaignSetting("MONKEY_SEED", 1);
  const int events = CampaignSetting("MONKEY_EVENTS", 2000);
  const int burst = CampaignSetting("MONKEY_BURST", 20);
  if (seed % 2 == 0) Desktop().SetDesktopSize({1280, 1024});  // Full screen has borders.
  waitStepMs = 250;
  ASSERT_TRUE(LaunchAsPlayer());
  ClickOn("MainMenuNewGameButton");

  for (Monkey monkey(*this, seed, burst); monkey.EventsSent() < events;) {
    bool running = monkey.Play(std::min(kBurstsInATurn * burst, events - monkey.EventsSent()));
    monkey.LetGo();
    running = running && RunFrames(4, waitStepMs);
    std::printf("%d events: %s\n", monkey.EventsSent(), running ? Whereabouts().c_str() : "quit");
    std::fflush(stdout);
    if (!running) {
      ASSERT_EQ(Stop(), 0);
      EXPECT_THAT(Log(), IsCleanLog());
      ASSERT_TRUE(Restart());
    }
    ASSERT_NO_FATAL_FAILURE(FinishAScene());
  }
  EXPECT_THAT(Log(), IsCleanLog());
}

TEST_F(RandomInput, DisplayErrorDuringAFadeCanBeDismissed) {
  ASSERT_TRUE(LaunchAsPlayer());
  ClickOn("MainMenuNewGameButton");
  PressKey(host::Key::kEnter, {.alt = true});  // The desktop has no room for a window.
  ASSERT_TRUE(WaitForScene(kTrip[0]));
  ASSERT_TRUE(FindWindow("InfoBoxWindow"));
  ClickOn("InfoBoxButton");
  EXPECT_FALSE(FindWindow("InfoBoxWindow"));
}

}  // namespace
