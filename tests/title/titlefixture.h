#pragma once

#include <gmock/gmock.h>

#include "support/gamefixture.h"
#include "title/achievements/achievementeffectscreen.h"
#include "title/score/profilesaveddata.h"

/// The real game with the real layouts, and three small scenes of its own: the hidden-object scene "grove", the
/// mini-game "puzzle", which one click solves, and "clearing", which follows both.
class TitleTest : public support::GameTest {
 protected:
  static constexpr const char* kCan = "BNS-item0can";
  static constexpr const char* kOwl = "BNS-bird-owl";
  static constexpr const char* kAnt = "BNS-insect-ant";
  static constexpr const char* kBin = "MASK-recycleBin";
  static constexpr const char* kBadges = CAchievementEffectScreen::kWindowName;
  static constexpr const char* kRoundScore = "RoundScoreWindow";
  static constexpr const char* kContinue = "wellDonwWindowContinueButton";

  TitleTest() {
    waitStepMs = 250;
    const std::string flow = "roundScoreLayoutFile=gui/roundScore/roundScore.txt, ACT1NextLev=clearing,";
    WriteScene("grove", "gui=gui/hud/hud.txt," + flow,
               {"MASK-recycleBin,200,100,0", "HDN-cup,0,-100,0", "BNS-item0can,-200,100,0", "BNS-bird-owl,-100,0,0",
                "BNS-insect-ant,100,0,0"});
    WriteScene("puzzle", "miniGameGUI=gui/miniGame/plain.txt," + flow, {"DIF-hata,-200,0,0", "DIF-hatb,200,0,0"});
    WriteScene("clearing", "", {"sky,0,0,0"});
  }

  bool StartIn(const TString& scene) { return LaunchAsPlayer() && GoToScene(scene); }

  /// Clicks the entity, and waits for its flight and for the badges that it earns.
  void Find(const TString& name) {
    ClickEntity(name);
    EXPECT_TRUE(WaitUntil([] { return !Manager().HasFlights() && !FindWindow(kBadges); }));
  }

  /// Finds the last object and waits for the round score.
  void Win(const TString& lastObject = "HDN-cup") {
    ClickEntity(lastObject);
    EXPECT_TRUE(WaitForWindow(kRoundScore));
  }

  void GoOn() {
    ClickOn(kContinue);
    EXPECT_TRUE(WaitForScene("clearing"));
  }

  static int Value(const TString& key) { return gProfileData->GetInt(key); }
  static std::string Unlocked() { return gProfileData->GetString(ProfileKey::kAchievements).Str(); }
};
