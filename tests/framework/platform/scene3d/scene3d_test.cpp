#include <gmock/gmock.h>

#include "framework/platform/scene3d/3ddata.h"
#include "support/collada.h"
#include "support/colours.h"
#include "support/corefixture.h"
#include "support/pictures.h"

namespace {

constexpr uint32_t kSky = 0xFFA9D6DE;
constexpr uint32_t kOchre = 0xFFD99A2B;

/// Five units away, a unit of the model is about 77 pixels.
class Scene3d : public support::CoreTest {
 protected:
  void SetUp() override {
    WritePicture("models/hero/textures/skin.png", 8, 8, [](int, int y) { return y < 4 ? 0xFFFF0000 : 0xFF00FF00; });
    WriteAsset("models/hero/hero.dae", support::BendingCucumber());
    WriteAsset("models/bend.dae", support::BendingCucumber());
    WritePicture("sky.png", 1024, 768, kSky);
    WritePicture("sign.png", 200, 20, kOchre);
    ASSERT_TRUE(StartCore());
  }

  mtCWindow* Show(const std::string& elements) {
    mtCWindow* screen = LoadLayoutText("Panel { image=sky.png " + elements + " }");
    RunFrame(0);
    return screen;
  }

  static int DistanceTo(uint32_t pixel, uint32_t expected) { return support::ColourDistance(pixel, expected); }
};

TEST_F(Scene3d, AnAnimatedModelIsDrawnBetweenItsNeighbours) {
  Show(R"(3dScenePanel {
            3dLight { type=directional dirZ=2 }
            3dSprite { modelFilename=hero animFilename=bend modelPosZ=5 }
          }
          Panel { image=sign.png yPos=110 })");
  EXPECT_LT(DistanceTo(ScenePixel({0, -70}), 0xFFFF0000), 16);
  EXPECT_LT(DistanceTo(ScenePixel({0, 70}), 0xFF00FF00), 16);
  EXPECT_EQ(ScenePixel({0, 110}), kOchre);
  EXPECT_EQ(ScenePixel({-130, 0}), kSky);

  RunFrame(1500);
  EXPECT_EQ(ScenePixel({0, -130}), kSky);
  EXPECT_NE(ScenePixel({-130, 0}), kSky);
  RunFrame(520);
  EXPECT_NE(ScenePixel({0, -130}), kSky) << "it loops";
}

TEST_F(Scene3d, AModelStandsAndBendsAlikeWhicheverAxisItsFileTakesForUp) {
  for (const std::string axis : {"Y_UP", "X_UP"}) {
    SCOPED_TRACE(axis);
    const std::string name = TString(axis).Lowered().Str();
    WritePicture("models/" + name + "/textures/skin.png", 8, 8,
                 [](int, int y) { return y < 4 ? 0xFFFF0000 : 0xFF00FF00; });
    WriteAsset("models/" + name + "/" + name + ".dae", support::BendingCucumber(axis));
    WriteAsset("models/" + name + ".dae", support::BendingCucumber(axis));
    Show("3dScenePanel { 3dLight { type=directional dirZ=2 } 3dSprite { modelFilename=" + name +
         " animFilename=" + name + " modelPosZ=5 } }");
    EXPECT_LT(DistanceTo(ScenePixel({0, -70}), 0xFFFF0000), 16);
    EXPECT_LT(DistanceTo(ScenePixel({0, 70}), 0xFF00FF00), 16);
    EXPECT_EQ(ScenePixel({-130, 0}), kSky);
    RunFrame(1500);
    EXPECT_EQ(ScenePixel({0, -130}), kSky);
    EXPECT_NE(ScenePixel({-130, 0}), kSky) << "it bends as the one made with z up";
  }
}

TEST_F(Scene3d, AnAnimationThatIsNotThereIsNamedWithItsLayoutAndTheModelStandsStill) {
  Show(
      "3dScenePanel {\n 3dLight { type=directional dirZ=2 }\n 3dSprite { modelFilename=hero animFilename=bent "
      "modelPosZ=5 } }");
  EXPECT_THAT(Log(), testing::HasSubstr("ERROR: gui/fromText.txt:3: 3dSprite animFilename: there is no animation "
                                        "\"animation\" in models/bent.p3d or .dae"));
  const uint32_t still = ScenePixel({-130, 0});
  RunFrame(1500);
  EXPECT_EQ(ScenePixel({-130, 0}), still);
}

TEST_F(Scene3d, EachSceneHasItsOwnLightsAndPerspective) {
  Show(R"(3dScenePanel {
            3dLight { type=directional dirZ=1 } 3dLight { type=ambient }
            3dSprite { modelFilename=hero modelPosX=-3 modelPosY=2 modelPosZ=5 modelScale=0.5 }
          }
          3dScenePanel { 3dLight { type=spot } 3dSprite { modelFilename=hero modelPosX=3 modelPosZ=5 } }
          3dScenePanel { fov=0.7854 3dLight { type=ambient colRGBA=ff00ffff } 3dSprite { modelFilename=hero modelPosZ=10 } }
          3dScenePanel { clipFar=2 3dSprite { modelFilename=hero modelPosX=-3 modelPosY=-2 modelPosZ=5 } })");
  EXPECT_LT(DistanceTo(ScenePixel({-245, 200}), 0xFF00FF00), 40);
  EXPECT_EQ(ScenePixel({-245, 30}), kSky);
  EXPECT_EQ(ScenePixel({245, 0}), kBlack);
  EXPECT_LE(DistanceTo(ScenePixel({0, -150}), 0xFF330000), 2);
  EXPECT_EQ(ScenePixel({-245, -160}), kSky);
}

TEST_F(Scene3d, TheNearerModelHidesTheOtherAndSizeDoesNotDimTheLight) {
  mtCWindow* screen = Show(R"(3dScenePanel { name=scene
                                3dLight { type=directional dirZ=1 }
                                3dSprite { name=near modelFilename=hero modelPosY=1 modelPosZ=5 }
                                3dSprite { modelFilename=hero modelPosY=-4 modelPosZ=20 modelScale=4 }
                              })");
  EXPECT_LT(DistanceTo(ScenePixel({0, 0}), 0xFFFF0000), 16) << "the top of the near one";
  screen->FindChild("scene")->RemoveChild(screen->FindChild("scene")->FindChild("near"));
  RunFrame();
  EXPECT_LT(DistanceTo(ScenePixel({0, 0}), 0xFF00FF00), 16) << "the bottom of the far one";
}

TEST_F(Scene3d, ElementsLeaveTheSceneWhenTheyGo) {
  mtCWindow* screen = Show(R"(3dScenePanel { name=scene
                                3dLight { name=light type=ambient } 3dSprite { name=hero modelFilename=hero modelPosZ=5 }
                                3dSprite { } 3dSprite { modelFilename=nobody animFilename=nothing }
                                Panel { 3dSprite { modelFilename=hero modelPosZ=5 } }
                              })");
  mtCWindow& scene = *screen->FindChild("scene");
  EXPECT_NE(ScenePixel({0, 70}), kBlack);
  scene.RemoveChild(scene.FindChild("light"));
  RunFrame();
  EXPECT_EQ(ScenePixel({0, 70}), kBlack);
  scene.RemoveChild(scene.FindChild("hero"));
  RunFrame();
  EXPECT_EQ(ScenePixel({0, 70}), kSky);
}

TEST_F(Scene3d, ClearingTheCachesKeepsWhatIsInUse) {
  mtCWindow* screen = Show("3dScenePanel { 3dSprite { modelFilename=hero animFilename=bend } }");
  const std::weak_ptr<mtI3dModelData> model = g3dModelDataManager->GetModelData("hero");
  const std::weak_ptr<mtI3dAnimData> animation = g3dAnimDataManager->GetAnimData("bend");
  const std::weak_ptr<mtI3dModelData> unused = g3dModelDataManager->GetModelData("nobody");
  EXPECT_FALSE(unused.expired());
  Clear3dDataCaches();
  EXPECT_TRUE(unused.expired() && !model.expired() && !animation.expired());
  screen->DeleteChildren();
  Clear3dDataCaches();
  EXPECT_TRUE(model.expired() && animation.expired());
}

}  // namespace
