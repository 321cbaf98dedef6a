#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/savedkeys.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/input/rawinputmanager.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"
#include "support/colours.h"
#include "support/platformfixture.h"

namespace {

class Display : public support::PlatformTest {
 protected:
  void PressAltEnter() {
    PressKey(host::Key::kEnter, {.alt = true});
    RunFrames(2);
  }
};

TEST_F(Display, AFirstRunReachesFullScreenThroughAWindow) {
  ASSERT_TRUE(StartPlatform({.keepStartMode = true}));
  EXPECT_FALSE(gDisplayController->IsFullScreen());
  RunFrame();
  EXPECT_TRUE(gDisplayController->IsFullScreen());
  EXPECT_EQ(gDisplayController->GetDisplaySize(), mtPoint(1024, 768));
}

TEST_F(Display, StartsInAWindowForAPlayerWhoChoseOne) {
  ASSERT_TRUE(StartPlatform({.keepStartMode = true}));
  RunFrame();
  gGlobalData->SetInt(GlobalKey::kLastProfile, 0);
  gProfileData->SetBool(ProfileKey::kFullScreen, false);
  gDisplayController->StartDisplay();
  RunFrame();
  EXPECT_FALSE(gDisplayController->IsFullScreen());
}

TEST_F(Display, ALargerModeScalesPictureAndPointerAlike) {
  WriteAsset("appSettings.txt", "gameSceneNormW = 640, gameSceneNormH = 480,");
  WritePicture("red.png", 40, 40, kRed);
  ASSERT_TRUE(StartPlatform());
  const auto sprite = CreateSprite(gTextureManager->LoadTexture("red.png", true));
  sprite->SetPosition({200, -100});
  Scene().AddSpriteChild(sprite);
  RunFrame();

  PressAltEnter();
  ASSERT_EQ(gDisplayController->GetDisplaySize(), mtPoint(800, 600));
  EXPECT_TRUE(gDisplayController->IsFullScreen());
  EXPECT_EQ(gDisplayController->GetOverlayRoot().GetPosition(), mtPoint(400, 300));
  for (const auto& [pixel, onSprite] : {std::pair(mtPoint(672, 152), true), {{677, 152}, false}, {{672, 147}, false}}) {
    const mtPoint point = gRawInputManager->PointFromEvent(pixel - gDisplayController->GetCentre());
    EXPECT_EQ(Pixel(pixel.x, pixel.y) == kRed, onSprite);
    EXPECT_EQ(sprite->HitTestPoint(point, kAnyOpaquePixel), onSprite);
  }

  PressAltEnter();
  EXPECT_EQ(gDisplayController->GetDisplaySize(), mtPoint(640, 480));
  EXPECT_EQ(Pixel(520, 140), kRed);
}

TEST_F(Display, OnlyASwitchThatHappenedIsRemembered) {
  ASSERT_TRUE(StartPlatform());
  RunFrame();
  gProfileData->SetBool(ProfileKey::kFullScreen, false);
  gDisplayController->OnFullScreenChanged(true);
  EXPECT_FALSE(gProfileData->GetBool(ProfileKey::kFullScreen));

  for (const bool fullScreen : {true, false}) {
    PressAltEnter();
    EXPECT_EQ(gDisplayController->IsFullScreen(), fullScreen);
    EXPECT_EQ(gProfileData->GetBool(ProfileKey::kFullScreen), fullScreen);
  }
}

TEST_F(Display, AWideDesktopGetsTheWideScene) {
  WriteAsset("appSettings.txt", "gameSceneNormW=1024, gameSceneNormH=768, gameSceneWideW=1366, gameSceneWideH=768,");
  ASSERT_TRUE(StartPlatform());
  EXPECT_EQ(Scene().GetScale(), 1);
  EXPECT_EQ(gDisplayController->GetSceneSize(), mtPoint(1366, 768));
}

TEST_F(Display, AMissingSceneSizeIsLoggedAndReplaced) {
  WriteAsset("appSettings.txt", "gameSceneNormW = 800,");
  ASSERT_TRUE(StartPlatform());
  EXPECT_EQ(gDisplayController->GetDisplaySize(), mtPoint(1024, 768));
  EXPECT_THAT(Log(), testing::HasSubstr("800x0"));
}

}  // namespace
