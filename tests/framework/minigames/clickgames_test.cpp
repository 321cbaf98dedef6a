#include "framework/core/game.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/minigames/flipsawcomponent.h"
#include "framework/minigames/minigamefixture.h"
#include "framework/minigames/pairscomponent.h"
#include "framework/minigames/rotatecomponent.h"
#include "framework/minigames/sparklecomponent.h"

namespace {

class Differences : public MiniGameTest {
 protected:
  Differences() {
    strings = {{"differences", "Found"}, {"of", "of"}};
    WriteAnimation("diff/hit", 10, {kHit}, 100, false);
    WriteAnimation("diff/miss", 10, {kMiss}, 100, false);
    // Two lone halves of different names, which no count may take for a difference.
    WriteGame("", {"picture,0,-200,0", "DIF-hata,-200,0,0", "DIF-hatb,200,0,0", "DIF-cupa,-200,100,0",
                   "DIF-cupb,200,100,0", "DIF-kitea,-200,200,0", "DIF-bellb,200,200,0"});
  }

  static constexpr uint32_t kHit = 0xFF00FF00;
  static constexpr uint32_t kMiss = 0xFF0000FF;
};
INSTANTIATE_TEST_SUITE_P(, Differences, kOneSeed);

TEST_P(Differences, AreFoundFromEitherSide) {
  Begin();
  EXPECT_EQ(TextOf("GUIMiniGameDifferences"), "Found 0 of 2");
  ClickAt(GetEntityWorldPosition(Entity("picture")));  // The picture itself does not answer the pointer.
  EXPECT_EQ(ScenePixel({0, -200}), kMiss);
  ClickEntity("DIF-hatb");

  QuitAndContinue();
  EXPECT_EQ(TextOf("GUIMiniGameDifferences"), "Found 1 of 2");
  EXPECT_EQ(ScenePixel({-200, 0}), kHit);
  EXPECT_EQ(ScenePixel({200, 0}), kHit);
  ClickEntity("DIF-cupa");

  // The sweep goes from left to right.
  const auto sparkles = [](const char* name) {
    return Entity(name).GetComponent<mtCMinigameSparkleComponent>()->GetState() !=
           mtCMinigameSparkleComponent::State::kIdle;
  };
  Wait(1000);
  EXPECT_TRUE(sparkles("DIF-hata"));
  EXPECT_FALSE(sparkles("DIF-hatb"));
  ExpectWon();
}

TEST_P(Differences, CanBeSkipped) {
  Begin();
  ExpectSkippingSolves();
}

class Pairs : public MiniGameTest {
 protected:
  Pairs() { WriteGame("", {"PRS-elk1,-100,0,0", "PRS-fox1,0,0,0", "PRS-elk2,100,0,0", "PRS-fox2,200,0,0"}); }

  static bool IsTurned(const TString& name) { return Entity(name).GetComponent<mtCPairsComponent>()->IsTurned(); }
};
INSTANTIATE_TEST_SUITE_P(, Pairs, kOneSeed);

TEST_P(Pairs, MismatchBlinksAndRefusesAThirdCard) {
  Begin();
  ClickEntity("PRS-elk1");
  Wait(3000);
  EXPECT_FALSE(IsEntityShown("PRS-elk1")) << "a single card stays face up";
  ClickEntity("PRS-fox1");
  ClickEntity("PRS-elk2");
  EXPECT_FALSE(IsTurned("PRS-elk2"));
  Wait(1800);
  EXPECT_TRUE(IsTurned("PRS-fox1"));
  Wait(300);
  EXPECT_FALSE(IsTurned("PRS-elk1") || IsTurned("PRS-fox1"));
  EXPECT_TRUE(IsEntityShown("PRS-elk1") && IsEntityShown("PRS-fox1"));
  ExpectSkippingSolves();
}

TEST_P(Pairs, AreWonAcrossSaves) {
  Begin();
  ClickEntity("PRS-elk2");
  gGame->GetLevel()->SaveLevelState();
  ClickEntity("PRS-elk1");
  ClickEntity("PRS-fox1");

  QuitAndContinue();
  EXPECT_FALSE(IsEntityShown("PRS-elk1") || IsEntityShown("PRS-elk2"));
  EXPECT_TRUE(IsEntityShown("PRS-fox1")) << "an unmatched card is saved face down";
  ClickEntity("PRS-fox2");
  ClickEntity("PRS-fox1");
  ExpectWon();
}

TEST_P(Pairs, AreWonOnceEveryCardThatHasAPartnerLeftIsMatched) {
  WriteGame("", {"PRS-elk1,-100,0,0", "PRS-elk2,0,0,0", "PRS-elk3,100,0,0", "PRS-owl1,200,0,0"});
  Begin();
  EXPECT_THAT(Log(), testing::ContainsRegex("ERROR: scenes/game/game.txt:[0-9]+: 3 cards pair with PRS-elk1, so one of "
                                            "them is left without a partner, and the puzzle ends without it"));
  EXPECT_THAT(Log(), testing::HasSubstr("no other card pairs with PRS-owl1"));
  EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("pair with PRS-elk2")));
  ClickEntity("PRS-elk3");
  ClickEntity("PRS-elk1");
  ExpectWon();
}

class Rotate : public MiniGameTest {
 protected:
  void WriteRing(const std::string& entries) {
    WriteGame(entries, {"ROT-a,-100,0,0", "ROT-b,0,0,0", "ROT-c,100,0,0", "ROT-d,200,0,0"});
  }

  static int Step(const TString& name) { return Entity(name).GetComponent<mtCRotateComponent>()->GetStep(); }

  void TurnUpright(const TString& name, int steps = 8) {
    for (int click = 0; click < steps && Step(name) != 0; ++click) ClickEntity(name);
  }
};
INSTANTIATE_TEST_SUITE_P(, Rotate, kSeeds);

TEST_P(Rotate, LinkedRingIsWonAcrossASave) {
  WriteRing("linked=true, steps=6,");
  Begin();
  const int a = Step("ROT-a");
  const int b = Step("ROT-b");
  ClickEntity("ROT-a");
  EXPECT_EQ(Step("ROT-a"), (a + 1) % 6);
  EXPECT_EQ(Step("ROT-b"), (b + 5) % 6);
  Wait(200);
  EXPECT_NEAR(Entity("ROT-b").Sprite().GetRotation(), Step("ROT-b") * kPi / 3, 1e-5);
  TurnUpright("ROT-a");

  const int c = Step("ROT-c");
  QuitAndContinue();
  EXPECT_NEAR(Entity("ROT-c").Sprite().GetRotation(), c * kPi / 3, 1e-5);
  TurnUpright("ROT-b");
  TurnUpright("ROT-c");
  ExpectWon();
}

TEST_P(Rotate, RingOfTwoStepsLoadsAndCanBeSkipped) {
  WriteRing("linked=true, steps=2,");
  Begin();
  ExpectSkippingSolves();
}

TEST_P(Rotate, StepsOfNoneAreFour) {
  WriteRing("steps=\"0\",");
  Begin();
  for (const char* piece : {"ROT-a", "ROT-b", "ROT-c", "ROT-d"}) {
    EXPECT_LT(Step(piece), 4);
    TurnUpright(piece);
  }
  ExpectWon();
}

TEST_P(Rotate, StepsThatWouldSpoilThePuzzleAreNamedAndItIsPlayedWithFour) {
  const char* const kSteps[] = {"1", "-4", "360", "100000000", "99999999999"};
  WriteScene("next", "", {"sky,0,0,0"});
  for (const char* steps : kSteps) {
    WriteScene(std::string("steps") + steps,
               std::string("miniGameGUI=gui/miniGame.txt, ACT1NextLev=next,\nsteps=") + steps + ",",
               {"ROT-a,-100,0,0", "ROT-b,0,0,0", "ROT-c,100,0,0"});
  }
  ASSERT_TRUE(StartPlay());
  SetRandomSeed(GetParam());
  for (const char* steps : kSteps) {
    SCOPED_TRACE(steps);
    const std::string scene = std::string("steps") + steps;
    Enter(scene);
    // Each side of the bounds says its own reason.
    const char* why = steps == std::string("1") || steps == std::string("-4") ? "with fewer it never leaves upright"
                                                                              : "with more it can rest a degree";
    EXPECT_THAT(Log(), testing::HasSubstr("ERROR: scenes/" + scene + "/" + scene + ".txt:2: steps is " + steps +
                                          ", but a piece of the rotate puzzle takes a number of positions from 2 "
                                          "to 359, and " +
                                          why));
    ASSERT_FALSE(Manager().IsListComplete());
    for (const char* piece : {"ROT-a", "ROT-b", "ROT-c"}) {
      ClickEntity(piece);
      Wait(300);
      EXPECT_NEAR(Entity(piece).Sprite().GetRotation(), Step(piece) * kPi / 2, 1e-5) << "a click turns a quarter";
      TurnUpright(piece);
    }
    ExpectWon();
  }
}

TEST_P(Rotate, StepsThatLetEveryPieceBeSeenOffUprightArePlayedAsWritten) {
  // With 359 positions a turn is still more than a degree.
  const int kSteps[] = {3, 40, 72, 359};
  WriteScene("next", "", {"sky,0,0,0"});
  for (const int steps : kSteps) {
    WriteScene("steps" + std::to_string(steps),
               "miniGameGUI=gui/miniGame.txt, ACT1NextLev=next,\nsteps=" + std::to_string(steps) + ",",
               {"ROT-a,-100,0,0", "ROT-b,100,0,0"});
  }
  ASSERT_TRUE(StartPlay());
  SetRandomSeed(GetParam());
  for (const int steps : kSteps) {
    SCOPED_TRACE(steps);
    Enter("steps" + std::to_string(steps));
    EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("steps is")));
    for (const char* piece : {"ROT-a", "ROT-b"}) {
      EXPECT_NE(Step(piece), 0);
      ClickEntity(piece);
      Wait(1100);
      const double shown =
          std::remainder(Entity(piece).Sprite().GetRotation() - Step(piece) * 2 * kPi / steps, 2 * kPi);
      EXPECT_NEAR(shown, 0.0, 1e-4) << "a click turns by one of " << steps << " positions";
      TurnUpright(piece, steps);
    }
    ExpectWon();
  }
}

TEST_P(Rotate, AWordOrAFractionWhereTheStepsBelongIsNamedAndReadAsTheNumberItStartsWith) {
  const struct {
    const char* steps;
    const char* logged;
    int playedWith;
  } kCases[] = {
      {"four", "steps=four is not a number; it reads as 0", 4},
      {"4.5", "steps=4.5 is not a whole number; it reads as 4", 4},
      {"6.9", "steps=6.9 is not a whole number; it reads as 6", 6},
      {"1e1", "steps=1e1 is not a whole number; it reads as 1", 4},
  };
  WriteScene("next", "", {"sky,0,0,0"});
  for (size_t scene = 0; scene < std::size(kCases); ++scene) {
    WriteScene("words" + std::to_string(scene),
               std::string("miniGameGUI=gui/miniGame.txt, ACT1NextLev=next,\nsteps=") + kCases[scene].steps + ",",
               {"ROT-a,-100,0,0"});
  }
  ASSERT_TRUE(StartPlay());
  SetRandomSeed(GetParam());
  for (size_t scene = 0; scene < std::size(kCases); ++scene) {
    const auto& each = kCases[scene];
    SCOPED_TRACE(each.steps);
    const std::string name = "words" + std::to_string(scene);
    Enter(name);
    EXPECT_THAT(Log(), testing::HasSubstr("ERROR: scenes/" + name + "/" + name + ".txt:2: " + each.logged));
    ClickEntity("ROT-a");
    Wait(1100);
    const double shown =
        std::remainder(Entity("ROT-a").Sprite().GetRotation() - Step("ROT-a") * 2 * kPi / each.playedWith, 2 * kPi);
    EXPECT_NEAR(shown, 0.0, 1e-4);
    TurnUpright("ROT-a", each.playedWith);
    ExpectWon();
  }
}

/// Puzzles that no click can solve, as they hold nothing to solve.
class Unsolvable : public MiniGameTest {};
INSTANTIATE_TEST_SUITE_P(, Unsolvable, kOneSeed);

TEST_P(Unsolvable, AreNamedAndWonAtOnce) {
  const struct {
    const char* scene;
    std::string entries;
    std::vector<std::string> objects;
    const char* logged;
  } kPuzzles[] = {
      {"nodiffs",
       "",
       {"picture,0,-200,0", "dif-hata,-200,0,0"},
       "ERROR: scenes/nodiffs/nodiffs.txt:1: the scene shows the HUD of a mini-game, gui/miniGame.txt, but holds no "
       "piece of a puzzle"},
      {"onetile",
       "",
       {"sky,0,0,0", "FLP-a,-100,0,0"},
       "ERROR: scenes/onetile/onetile.txt:3: every piece of the flipsaw (1, the first FLP-a) is solved as the scene "
       "starts, so the puzzle is won before the player has done anything"},
      // No tile touches another, so none may be exchanged.
      {"apart",
       "adjacentFlip=1,",
       {"sky,0,0,0", "FLP-a,-200,0,0", "FLP-b,0,0,0", "FLP-c,200,0,0"},
       "ERROR: scenes/apart/apart.txt:3: every piece of the flipsaw (3, the first FLP-a) is solved as the scene "
       "starts"},
  };
  WriteScene("next", "", {"sky,0,0,0"});
  for (const auto& puzzle : kPuzzles) {
    WriteScene(puzzle.scene, "miniGameGUI=gui/miniGame.txt, ACT1NextLev=next," + puzzle.entries, puzzle.objects);
  }
  ASSERT_TRUE(StartPlay());
  for (const auto& puzzle : kPuzzles) {
    SCOPED_TRACE(puzzle.scene);
    Enter(puzzle.scene);
    EXPECT_TRUE(WaitForScene("next"));
    EXPECT_FALSE(Manager().WasMiniGameSkipped());
    EXPECT_THAT(Log(), testing::HasSubstr(puzzle.logged));
  }
}

class Dots : public MiniGameTest {
 protected:
  void WriteDots(const std::string& entries) {
    WriteGame(entries, {"MASK d3,100,100,0", "JTD-X,-200,0,0", "JTD-d1,-100,0,0", "JTD-d2,0,0,0", "JTD-d3,100,0,0"});
  }
};
INSTANTIATE_TEST_SUITE_P(, Dots, kOneSeed);

TEST_P(Dots, JoinFromTheLastToTheFirst) {
  WriteDots("");
  Begin();
  ClickOn("GUIHintButton");
  EXPECT_EQ(mtCHintLocater::Instance().GetTarget(), &Entity("JTD-d3"));
  for (const char* name : {"JTD-d1", "JTD-X", "JTD-d2", "JTD-d3"}) ClickEntity(name);
  Wait(1000);
  EXPECT_TRUE(IsEntityShown("JTD-d1") && IsEntityShown("JTD-d3")) << "nothing is joined while a wrong dot blinks";

  ClickEntity("JTD-d3");
  ClickEntity("JTD-d1");
  QuitAndContinue();
  EXPECT_FALSE(IsEntityShown("JTD-d3") || IsEntityShown("MASK d3"));
  EXPECT_TRUE(IsEntityShown("JTD-d1")) << "a blinking dot is saved as not joined";
  ClickEntity("JTD-d2");
  ClickEntity("JTD-d1");
  EXPECT_FALSE(IsEntityShown("JTD-X"));
  Wait(1300);
  EXPECT_EQ(Manager().GetLevelCompleteSequence().GetState(), mtCLevelCompleteSequence::State::kSparkles)
      << "the finished picture stays in view";
  ExpectWon();
}

TEST_P(Dots, FullResetUndoesEveryDot) {
  WriteDots("FullReset=1,");
  Begin();
  ClickEntity("JTD-d3");
  QuitAndContinue();
  ClickEntity("JTD-d1");
  Wait(1050);
  EXPECT_TRUE(IsEntityShown("JTD-d3") && IsEntityShown("MASK d3"));
  ExpectSkippingSolves();
}

TEST_P(Dots, SoundAgainAfterASkip) {
  WriteDots("");
  Begin();
  const auto savedLines = [] {
    TString text;
    Entity("JTD-d1").FindComponent<mtIBoomerangComponent>()->Save(text);
    return text;
  };
  const TString fresh = savedLines();
  ClickOn("GUIMinigameSkipButton");
  EXPECT_THAT(savedLines().Str(), testing::EndsWith("\n1\n1\n")) << "joined and silent";
  Manager().GetMiniGameLogic().ResetAll();
  EXPECT_EQ(savedLines(), fresh);
}

TEST_P(Dots, ADotThatCannotBeClickedIsPassedOver) {
  WriteGame("", {"JTD-X,-200,0,0", "JTD-d1,-100,0,0", "JTD-d2,2000,0,0", "JTD-d3,100,0,0"});
  Begin();
  EXPECT_THAT(Log(), testing::ContainsRegex("ERROR: scenes/game/game.txt:[0-9]+: JTD-d2 cannot be clicked, as it "
                                            "lies wholly off the screen, so the puzzle ends without it"));
  ClickEntity("JTD-d3");
  QuitAndContinue();
  ClickEntity("JTD-d1");
  EXPECT_FALSE(IsEntityShown("JTD-d1"));
  EXPECT_FALSE(IsEntityShown("JTD-X")) << "the closing dot joins after the last dot that can be clicked";
  ExpectWon();
}

TEST_P(Dots, AClosingDotAfterAPlainOneIsNamedAndJoinsLast) {
  WriteGame("", {"JTD-d1,-100,0,0", "JTD-X,-200,0,0", "JTD-d2,0,0,0"});
  Begin();
  EXPECT_THAT(Log(), testing::HasSubstr("ERROR: scenes/game/game.txt:3: JTD-X is a closing dot, as its name holds a "
                                        "capital X, but it stands after the plain dot JTD-d1"));
  ClickEntity("JTD-d2");
  ClickEntity("JTD-d1");
  EXPECT_FALSE(IsEntityShown("JTD-d1"));
  EXPECT_FALSE(IsEntityShown("JTD-X"));
  ExpectWon();
}

class Flipsaw : public MiniGameTest {
 protected:
  static constexpr int kTiles = 6;

  static TString Tile(int index) { return TStringFormat::Format("FLP-%d", index); }
  static mtPoint Place(int index) { return {index % 3 * 100, index / 3 * 100}; }

  void WriteTiles(const std::string& entries) {
    std::vector<std::string> tiles;
    for (int index = 0; index < kTiles; ++index) {
      tiles.push_back(TStringFormat::Format("%s,%d,%d,0", Tile(index), Place(index).x, Place(index).y).Str());
    }
    WriteGame(entries, tiles, 100);
  }

  void BringHome(int index) {
    if (GetEntityPosition(Entity(Tile(index))) == Place(index)) return;
    ClickEntity(Tile(index));
    ClickAt(Place(index));
  }
};
INSTANTIATE_TEST_SUITE_P(, Flipsaw, kSeeds);

TEST_P(Flipsaw, IsWonAcrossASave) {
  WriteTiles("wrongColTint=000000ff,");
  Begin();
  for (int index = 0; index < kTiles; ++index)
    EXPECT_EQ(ScenePixel(Place(index)), 0xFF000000) << "no tile starts at home";
  BringHome(0);

  QuitAndContinue();
  EXPECT_EQ(ScenePixel(Place(0)), kObjectColour);
  for (int index = 1; index < kTiles; ++index) BringHome(index);
  ExpectWon();
}

TEST_P(Flipsaw, ATintThatIsNoColourOrWouldHideTheTilesIsNamedAndTheTilesShow) {
  const struct {
    const char* tint;
    const char* logged;
  } kTints[] = {
      {"purple", "wrongColTint=purple is no colour of hexadecimal digits rrggbbaa, so the usual colour is shown"},
      {"ffffff00",
       "wrongColTint=ffffff00 has an alpha of 00, less than half, which would leave every tile that is not at home "
       "barely seen, so they are tinted ffffffff"},
      {"ffffff1a", "wrongColTint=ffffff1a has an alpha of 1a"},
      {"ffffff7f", "wrongColTint=ffffff7f has an alpha of 7f"},
  };
  std::vector<std::string> tiles;
  for (int index = 0; index < kTiles; ++index) {
    tiles.push_back(TStringFormat::Format("%s,%d,%d,0", Tile(index), Place(index).x, Place(index).y).Str());
  }
  WriteScene("next", "", {"sky,0,0,0"});
  for (size_t scene = 0; scene < std::size(kTints); ++scene) {
    WriteScene("tint" + std::to_string(scene),
               std::string("miniGameGUI=gui/miniGame.txt, ACT1NextLev=next,\nwrongColTint=") + kTints[scene].tint + ",",
               tiles, 100);
  }
  ASSERT_TRUE(StartPlay());
  SetRandomSeed(GetParam());
  for (size_t scene = 0; scene < std::size(kTints); ++scene) {
    SCOPED_TRACE(kTints[scene].tint);
    const std::string name = "tint" + std::to_string(scene);
    Enter(name);
    EXPECT_THAT(Log(), testing::HasSubstr("ERROR: scenes/" + name + "/" + name + ".txt:2: " + kTints[scene].logged));
    for (int index = 0; index < kTiles; ++index) {
      EXPECT_EQ(ScenePixel(Place(index)), kObjectColour) << "every tile shows, white as it is";
    }
    for (int index = 0; index < kTiles; ++index) BringHome(index);
    ExpectWon();
  }
}

TEST_P(Flipsaw, AdjacentFlipOnlyExchangesTilesThatTouch) {
  WriteTiles("adjacentFlip=1,");
  Begin();
  const mtCHOGEntity* corner = Manager().GetEntityAt(Place(0));
  ClickAt(Place(0));
  ClickAt(Place(2));
  EXPECT_EQ(GetEntityPosition(*corner), Place(0));
  EXPECT_EQ(ScenePixel(Place(0)), kObjectColour) << "the selection is dropped";
  ClickAt(Place(0));
  ClickAt(Place(4));
  EXPECT_EQ(GetEntityPosition(*corner), Place(4));
  ExpectSkippingSolves();
}

TEST_P(Flipsaw, AdjacentFlipIsWonInWhateverOrderTilesAreBroughtHome) {
  // In a row of three, the middle tile comes home first; the two ends then lie apart, with a tile at home between.
  WriteGame(
      "adjacentFlip=1,",
      {"FLP-0,0,0,0", "FLP-1,100,0,0", "FLP-2,200,0,0", "FLP-3,500,0,0", "FLP-4,-300,-200,0", "FLP-5,-200,-200,0"},
      100);
  Begin();
  EXPECT_EQ(GetEntityPosition(Entity("FLP-3")), mtPoint(500, 0)) << "a tile that touches none is never moved";
  for (int index : {1, 0, 2}) BringHome(index);
  for (int index = 0; index < 3; ++index) EXPECT_EQ(GetEntityPosition(Entity(Tile(index))), Place(index));
  ClickEntity("FLP-4");
  ClickAt({-300, -200});
  ExpectWon();
}

}  // namespace
