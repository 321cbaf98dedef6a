#include <functional>

#include "title/titlefixture.h"

namespace {

using State = mtCLevelCompleteSequence::State;

class Interruptions : public TitleTest {
 protected:
  static State Step() { return Manager().GetLevelCompleteSequence().GetState(); }

  void LeaveAndComeBack() {
    const TString scene = SceneName();
    ASSERT_TRUE(GoToScene("clearing"));
    ASSERT_TRUE(GoToScene(scene));
  }
};

TEST_F(Interruptions, AWinIsPaidOnceWhateverHappensBeforeTheNextScene) {
  ASSERT_TRUE(StartIn("puzzle"));
  ClickEntity("DIF-hata");
  ASSERT_EQ(Step(), State::kSparkles);
  LeaveAndComeBack();

  // The HUD can still be reached behind the round score.
  ASSERT_TRUE(WaitForWindow(kRoundScore));
  Wait(10000);  // Until the skip button works.
  for (const char* button : {"GUIMinigameSkipButton", "GUIHintButton", "GUIMinigameOptionsButton", "PauseSaveButton",
                             "PauseContinueButton"}) {
    ClickOn(button);
  }
  EXPECT_FALSE(Manager().WasMiniGameSkipped());
  EXPECT_EQ(Value("hints"), 0);
  LeaveAndComeBack();

  // Quit in the fade that follows it.
  ClickOn(kContinue);
  ASSERT_TRUE(RunUntil([] { return Manager().IsLeaving(); }));
  ASSERT_TRUE(Restart());
  EXPECT_EQ(gProfileData->GetCurrentLocation(), "clearing");
  EXPECT_EQ(Value("totalScore"), 5500);
  EXPECT_EQ(Value("miniGameCount"), 1);
  ASSERT_TRUE(GoToScene("puzzle"));
  EXPECT_TRUE(Manager().BlocksCompletion(Entity("DIF-hata"))) << "it is ready to be played again";
}

TEST_F(Interruptions, SavingTheOptionsSavesTheFindsWithTheirScore) {
  ASSERT_TRUE(StartIn("grove"));
  ClickEntity(kOwl);  // Its points are still on their way when the options save.
  for (const char* button : {"GUIOptionsButton", "PauseOptionsButton", "OptionsDoneButton"}) ClickOn(button);
  const auto file = UserFolder() / "user00.dat";
  const std::string atTheKill = support::ReadFile(file);

  Stop();
  support::WriteFile(file, atTheKill);
  ASSERT_TRUE(StartIn("grove"));
  EXPECT_EQ(Value("totalScore"), 1000);
  EXPECT_FALSE(FindPointOn(Entity(kOwl))) << "it cannot be found, and paid for, again";
}

TEST_F(Interruptions, AFindIsPaidWhenTheSceneEndsBeforeItsPointsLand) {
  const std::pair<const char*, std::function<void()>> leavings[] = {
      {"to the next scene", [this] { ASSERT_TRUE(GoToScene("clearing")); }},
      {"by closing the window",
       [this] {
         CloseWindow();
         EXPECT_FALSE(RunFrames(3));
       }},
  };
  for (const auto& [how, leave] : leavings) {
    SCOPED_TRACE(how);
    if (!UserFolder().empty()) {
      Stop();
      std::filesystem::remove_all(UserFolder());
    }
    ASSERT_TRUE(StartIn("grove"));
    ClickEntity(kOwl);
    ASSERT_EQ(Value("totalScore"), 0) << "the points are still on their way";
    leave();

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Value("totalScore"), 1000);
    ASSERT_TRUE(GoToScene("grove"));
    EXPECT_FALSE(FindPointOn(Entity(kOwl))) << "it was saved as found";
  }
}

}  // namespace
