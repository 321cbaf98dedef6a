#include "framework/minigames/jigsawcomponent.h"
#include "framework/minigames/jigsawcutter.h"
#include "framework/minigames/minigamefixture.h"
#include "framework/platform/textures/texture.h"
#include "support/pictures.h"

namespace {

constexpr uint32_t kClear = 0;
constexpr uint32_t kSolid = 0xFFFFFFFF;

mtCJigsawComponent& Piece(mtCHOGEntity& entity) { return *entity.GetComponent<mtCJigsawComponent>(); }

/// A white picture of 320 by 200 at (-150, -300), in three columns and two rows, with square tongues of 20.
class CutJigsaw : public MiniGameTest {
 protected:
  void WriteCut(const std::string& entries, const std::string& scatter = "stackOriginY=120, xRange=400, yRange=60,",
                const std::string& scene = "game") {
    WriteScene(scene,
               "miniGameGUI=gui/miniGame.txt, ACT1NextLev=next, " + entries +
                   "width=100, height=100, rightTongue=right.png, leftGroove=left.png, topTongue=top.png,"
                   "bottomGroove=bottom.png, " +
                   scatter,
               {"table,-100,-250,0", "JGC-cutter,-150,-300,0"});
    WriteScene("next", "", {"sky,0,0,0"});
    WriteAsset("scenes/" + scene + "/" + scene + ".jpg",
               support::EncodeJpeg(320, 200, [](int, int) { return kSolid; }));
    const auto middle = [](int along) { return along >= 40 && along < 60; };
    WritePicture("right.png", 20, 100, [=](int, int y) { return middle(y) ? kSolid : kClear; });
    WritePicture("left.png", 20, 100, [=](int, int y) { return middle(y) ? kClear : kSolid; });
    WritePicture("top.png", 100, 20, [=](int x, int) { return middle(x) ? kSolid : kClear; });
    WritePicture("bottom.png", 100, 20, [=](int x, int) { return middle(x) ? kClear : kSolid; });
  }

  /// Pieces may lie on each other, so it is the frontmost one that can be reached.
  static mtCHOGEntity* FrontmostLoosePiece() {
    return Manager().GetCurrentGroup()->FindLast(
        [](mtCHOGEntity& entity) { return Manager().BlocksCompletion(entity); });
  }

  void PlaceFrontmost() {
    mtCHOGEntity& entity = *FrontmostLoosePiece();
    // A step that shares a factor of 2, 3 or 5 with the full turn comes upright within 180 turns.
    for (int click = 0; click < 180 && Piece(entity).GetRotation() != 0; ++click) ClickAt(GetEntityPosition(entity));
    Drag(GetEntityPosition(entity), Piece(entity).GetHome() + mtPoint(40, -40));
    EXPECT_TRUE(Piece(entity).IsPlaced()) << GetEntityName(entity);
  }
};
INSTANTIATE_TEST_SUITE_P(, CutJigsaw, kSeeds);

TEST_P(CutJigsaw, IsWonAcrossASaveAndLeavesNoGap) {
  WriteCut("rotationStep=90,");
  Begin();
  for (int piece = 0; piece < 3; ++piece) PlaceFrontmost();
  QuitAndContinue();
  for (int piece = 0; piece < 3; ++piece) PlaceFrontmost();

  const std::vector<uint32_t> pixels = ReadPixels();
  int white = 0;
  for (int y = 0; y < 400; ++y) white += std::count(&pixels[y * 1024], &pixels[(y + 1) * 1024], kSolid);
  EXPECT_EQ(white, 300 * 200) << "the pieces fill the picture, in front of the table";
  const int rotation = Piece(Entity("JIG-piece0")).GetRotation();
  ClickEntity("JIG-piece0");
  EXPECT_EQ(Piece(Entity("JIG-piece0")).GetRotation(), rotation);
  ExpectWon();
}

TEST_P(CutJigsaw, ParametersThatWouldSpoilThePuzzleAreNamedAndItIsWonByHand) {
  static constexpr const char* kScatter = "stackOriginY=120, xRange=400, yRange=60,";
  const struct {
    std::string entries;
    std::string scatter = kScatter;
    const char* logged = nullptr;
    const char* playedAs = "0";
    int turnsBy = 0;
  } kCases[] = {
      {"\nrotationStep=7,\n", kScatter,
       "2: rotationStep is 7, but a jigsaw piece turned by a step that shares no factor with 360, such as 1, 7 or "
       "11, comes to rest one degree from upright, where it looks placed while it does not snap"},
      {"\nrotationStep=1,\n", kScatter, "2: rotationStep is 1"},
      {"\nrotationStep=-361,\n", kScatter, "2: rotationStep is -361"},
      // Each comes upright again, at the latest after 72 turns, and rests at least 2 degrees off it otherwise.
      {"\nrotationStep=-90,\n", kScatter, nullptr, "0", -90},
      {"\nrotationStep=5,\n", kScatter, nullptr, "0", 5},
      {"\nrotationStep=9,\n", kScatter, nullptr, "0", 9},
      {"\nrotationStep=100,\n", kScatter, nullptr, "0", 100},
      {"\nrotationStep=-2,\n", kScatter, nullptr, "0", -2},
      {"rotationStep=90,\n", "xRange=-3000, yRange=2000,"},
      {"rotationStep=90,\n", "\nxRange=100000000, yRange=60, stackOriginX=-300,",
       "3: xRange is 100000000, but the jigsaw's pieces are scattered within that many "
       "pixels of stackOriginX, and farther they would land far outside the scene; the puzzle is played as if it "
       "were 1048576",
       "1048576"},
      // Played without a scatter, the pieces would start in place.
      {"", "\nxRange=100, yRange=-2000000000,", "2: yRange is -2000000000", "-1048576"},
      // Quoted as written, though it reads as the least number that the game holds.
      {"", "\nxRange=100, yRange=-99999999999,", "2: yRange is -99999999999, but", "-1048576"},
  };
  for (size_t scene = 0; scene < std::size(kCases); ++scene) {
    WriteCut(kCases[scene].entries, kCases[scene].scatter, "cut" + std::to_string(scene));
  }
  ASSERT_TRUE(StartPlay());
  SetRandomSeed(GetParam());
  for (size_t scene = 0; scene < std::size(kCases); ++scene) {
    const auto& each = kCases[scene];
    SCOPED_TRACE(each.entries + each.scatter);
    const std::string name = "cut" + std::to_string(scene);
    Enter(name);
    ASSERT_FALSE(Manager().IsListComplete());
    const std::string place = "ERROR: scenes/" + name + "/" + name + ".txt:";
    if (each.logged) {
      EXPECT_THAT(Log(), testing::HasSubstr(place + each.logged));
      EXPECT_THAT(Log(), testing::HasSubstr(std::string("played as if it were ") + each.playedAs));
    } else {
      EXPECT_THAT(Log(), testing::Not(testing::HasSubstr(place)));
    }
    Manager().ForEachEntity([](mtCHOGEntity& entity) {
      const mtPoint at = GetEntityPosition(entity);
      EXPECT_TRUE(std::abs(at.x) < 512 && std::abs(at.y) < 384) << GetEntityName(entity) << " lies outside the scene";
    });
    if (each.turnsBy != 0) {
      mtCHOGEntity& entity = *FrontmostLoosePiece();
      const int before = Piece(entity).GetRotation();
      ClickAt(GetEntityPosition(entity));
      EXPECT_EQ(Piece(entity).GetRotation(), ((before + each.turnsBy) % 360 + 360) % 360) << "played as written";
    }
    for (int piece = 0; piece < 6 && FrontmostLoosePiece(); ++piece) PlaceFrontmost();
    ExpectWon();
  }
}

TEST_P(CutJigsaw, APlacedPieceTurnsOutOfItsPlaceAndBack) {
  WriteCut("rotationStep=90,");
  Begin();
  mtCHOGEntity& entity = *FrontmostLoosePiece();
  PlaceFrontmost();
  ClickAt(GetEntityPosition(entity));
  EXPECT_EQ(Piece(entity).GetRotation(), 90);
  EXPECT_FALSE(Piece(entity).IsSolved());
  for (int click = 0; click < 3; ++click) ClickAt(GetEntityPosition(entity));
  EXPECT_EQ(Piece(entity).GetRotation(), 0);
  EXPECT_TRUE(Piece(entity).IsSolved());
}

TEST_P(CutJigsaw, MissedPieceStaysInsideTheScene) {
  WriteCut("");
  Begin();
  const auto cut = Entity("JGC-cutter").GetComponent<mtCJigsawComponentCutter>()->CutPiece(1, 1);
  EXPECT_EQ(cut.source, mtPoint(100, 80));
  EXPECT_EQ(cut.centreOffset, mtPoint(110, 90));

  mtCHOGEntity& entity = Entity("JIG-piece5");
  ASSERT_EQ(FrontmostLoosePiece(), &entity);
  const mtPoint miss = Piece(entity).GetHome() + mtPoint(41, 0);
  Drag(GetEntityPosition(entity), miss);
  EXPECT_EQ(GetEntityPosition(entity), miss);

  // Where pieces do not turn, a click takes one and the next puts it down.
  ClickAt(miss);
  ClickAt({505, 275});
  EXPECT_EQ(GetEntityPosition(entity), mtPoint(462, 236));
  ExpectSkippingSolves();
}

TEST_P(CutJigsaw, AHeldPieceNeitherPressesAButtonNorIsSavedOnOne) {
  WriteCut("");
  Begin();
  const mtCHOGEntity& entity = *FrontmostLoosePiece();
  const mtPoint start = GetEntityPosition(entity);
  Drag(start, FindWindow("GUIMinigameSkipButton")->GetScreenPosition());
  EXPECT_FALSE(Manager().WasMiniGameSkipped());
  EXPECT_EQ(GetEntityPosition(entity), mtPoint(300, 236));

  ClickAt(GetEntityPosition(entity));
  HoverAt({200, 380});
  ClickOn("GUIMinigameOptionsButton");
  ClickOn("PauseSaveButton");
  EXPECT_EQ(GetEntityPosition(entity), start);
}

class LaidOutJigsaw : public MiniGameTest {
 protected:
  static constexpr uint32_t kLoose = 0xFF00FF00;

  void WriteLaidOut(const std::string& entries) {
    WriteGame(entries, {"JIG-a,-100,-100,0", "JIG-b,0,-100,0", "JIG-c,100,-100,0", "JIG-a-start,-100,100,0",
                        "JIG-b-start,0,100,0", "JIG-c-start,100,100,0"});
    for (const char* name : {"a", "b", "c"})
      WritePicture("scenes/game/" + std::string(name) + "-start.png", 40, 40, kLoose);
  }

  void DragHome(int x) { Drag({x, 100}, {x, -100}); }
};
INSTANTIATE_TEST_SUITE_P(, LaidOutJigsaw, kOneSeed);

TEST_P(LaidOutJigsaw, PiecesBorrowTheirMarkersPicturesWhileLoose) {
  WriteLaidOut("JIGOrdered=1,");
  Begin();
  DragHome(0);
  EXPECT_EQ(ScenePixel({0, 100}), kLoose) << "out of order, it goes back";
  DragHome(-100);

  QuitAndContinue();
  EXPECT_EQ(ScenePixel({-100, -100}), kObjectColour);
  EXPECT_NE(ScenePixel({-100, 100}), kLoose) << "a marker is never drawn";
  EXPECT_EQ(ScenePixel({0, 100}), kLoose);
  DragHome(0);
  DragHome(100);
  ExpectWon();
}

TEST_P(LaidOutJigsaw, FullResetSendsPlacedPiecesBack) {
  WriteLaidOut("FullReset=1, rotationStep=400,");
  Begin();
  DragHome(-100);
  Drag({0, 100}, {300, 0});
  EXPECT_EQ(ScenePixel({-100, 100}), kLoose);
  ExpectSkippingSolves();
}

TEST_P(LaidOutJigsaw, APieceWhosePlaceNoDropReachesIsNamedAndTheRestIsWonInOrder) {
  // The scene reaches to 512; a piece of 40 held at its edge snaps 40 pixels away.
  WriteGame("JIGOrdered=1,", {"JIG-a,-100,-100,0", "JIG-far,592,-100,0", "JIG-near,560,0,0", "JIG-a-start,-100,100,0",
                              "JIG-far-start,0,100,0", "JIG-near-start,100,100,0"});
  Begin();
  EXPECT_THAT(Log(),
              testing::HasSubstr("ERROR: scenes/game/game.txt:3: the place of the jigsaw piece JIG-far, at (592, "
                                 "-100), lies so far beyond the edge of the scene that a piece let go there "
                                 "never snaps to it, so the puzzle ends without it"));
  EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("JIG-near, at")));
  DragHome(-100);
  // Taken up near its left edge, it reaches its place just beyond the right edge of the scene.
  Drag({82, 100}, {511, 0});
  ExpectWon();
}

TEST_P(LaidOutJigsaw, CutterWithoutASizeCutsNothingAndThePuzzleIsWonAtOnce) {
  const struct {
    const char* scene;
    const char* entries;
    const char* named;
  } kCutters[] = {
      {"nosize", "", "ERROR: scenes/nosize/nosize.txt: scenes/nosize/nosize.jpg cannot be cut into pieces of width 0"},
      {"negative", "\nwidth=-100, height=100,",
       "ERROR: scenes/negative/negative.txt:2: width is -100, but the jigsaw's picture is cut into pieces of that many "
       "pixels across, which cannot be fewer than 1; the puzzle is played as if it were 0"},
      // The picture is 320 pixels wide.
      {"huge", "\nwidth=100000, height=100,",
       "ERROR: scenes/huge/huge.txt:2: width is 100000, but the jigsaw's picture is cut into pieces of that many "
       "pixels across, which cannot be more than 65536, the widest picture that the game reads; the puzzle is played "
       "as if it were 0"},
      {"wide", "\nheight=100,\nwidth=400,",
       "ERROR: scenes/wide/wide.txt:3: scenes/wide/wide.jpg cannot be cut into pieces of width 400 and height 100"},
  };
  WriteScene("next", "", {"sky,0,0,0"});
  WriteAsset("scenes/wide/wide.jpg", support::EncodeJpeg(320, 200, [](int, int) { return kSolid; }));
  for (const auto& cutter : kCutters) {
    WriteScene(cutter.scene, std::string("miniGameGUI=gui/miniGame.txt, ACT1NextLev=next,") + cutter.entries,
               {"JGC-cutter,0,0,0"});
  }
  ASSERT_TRUE(StartPlay());
  for (const auto& cutter : kCutters) {
    SCOPED_TRACE(cutter.scene);
    Enter(cutter.scene);
    EXPECT_THAT(Log(), testing::HasSubstr(cutter.named));
    EXPECT_THAT(Log(), testing::HasSubstr("holds no piece of a puzzle"));
    EXPECT_TRUE(WaitForScene("next"));
  }
}

}  // namespace

TEST_P(CutJigsaw, PiecesTooManyForTheSceneGrowUntilItHoldsThemAndThePuzzlePlays) {
  // 320 by 200 pixels in pieces of 1 would be 64000 pieces; as many of 10 by 7 as a scene holds.
  WriteCut("\nwidth=1, height=1,\n");
  Begin();
  EXPECT_THAT(Log(),
              testing::HasSubstr("ERROR: scenes/game/game.txt:2: scenes/game/game.jpg would be cut into more than "
                                 "1000 pieces of width 1 and height 1, so it is cut into 896 of width 10 and "
                                 "height 7"));
  const auto countPieces = [] {
    int pieces = 0;
    Manager().ForEachEntity(
        [&pieces](mtCHOGEntity& entity) { pieces += entity.GetComponent<mtCJigsawComponent>() != nullptr; });
    return pieces;
  };
  EXPECT_EQ(countPieces(), 896);
  QuitAndContinue();
  EXPECT_EQ(countPieces(), 896) << "cut alike when restored";
  EXPECT_EQ(Entity("JIG-piece895").Sprite().GetSize(), mtPoint(10, 7 + 20)) << "a piece of the last row has its tongue";
  ExpectSkippingSolves();
}
