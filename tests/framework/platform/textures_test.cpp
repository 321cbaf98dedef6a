#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/textures/texture.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"
#include "framework/platform/textures/textureqm.h"
#include "support/colours.h"
#include "support/platformfixture.h"

namespace {

class Textures : public support::PlatformTest {
 protected:
  void SetUp() override {
    WritePicture("solid.png", 3, 3, kRed);
    WritePicture("diagonal.png", 3, 3, [](int x, int y) { return x == y ? kGreen : 0; });
    ASSERT_TRUE(StartPlatform());
  }

  /// The rows of the texture, "#" for an opaque pixel.
  static std::string Shape(const std::shared_ptr<mtITexture>& texture) {
    std::string shape;
    texture->Lock();
    for (int y = 0; y < texture->GetHeight(); ++y) {
      for (int x = 0; x < texture->GetWidth(); ++x) shape += texture->IsPixelOpaque(x, y) ? '#' : '.';
      shape += ' ';
    }
    texture->Unlock();
    return shape;
  }
};

TEST_F(Textures, AreCachedUntilClearedUnlessPreloaded) {
  gTextureManager->Preload("solid.png");
  const auto preloaded = gTextureManager->LoadTexture("solid.png", false);
  const auto loaded = gTextureManager->LoadTexture("diagonal.png", false);
  EXPECT_TRUE(preloaded->HasHitMask());
  EXPECT_EQ(gTextureManager->LoadTexture("diagonal.png", true), loaded);
  EXPECT_FALSE(loaded->HasHitMask());

  gTextureManager->Clear();
  EXPECT_EQ(gTextureManager->LoadTexture("solid.png", false), preloaded);
  EXPECT_NE(gTextureManager->LoadTexture("diagonal.png", false), loaded);
}

TEST_F(Textures, PrefetchedPicturesAndTheirHitMasksAreTheOnesHandedOut) {
  WritePicture("solid_hit.png", 3, 3, [](int x, int /*y*/) { return x == 0 ? kRed : 0; });
  for (const char* name : {"solid.png", "solid.png", "diagonal.png", "missing.png"}) gTextureManager->Prefetch(name);
  const auto picture = FH50::TTexture::Find("solid.png");
  const auto hitMask = FH50::TTexture::Find("solid_hit.png");
  ASSERT_TRUE(picture && hitMask);

  const auto loaded = gTextureManager->LoadTexture("solid.png", true);
  EXPECT_EQ(mtCTextureQM::From(*loaded).GetEngineTexture(), picture);
  ASSERT_TRUE(loaded->GetHitCompanion());
  EXPECT_EQ(mtCTextureQM::From(*loaded->GetHitCompanion()).GetEngineTexture(), hitMask);
  EXPECT_EQ(loaded->GetHitCompanion()->HitTest(0, 2), mtITexture::kHit);
  EXPECT_EQ(loaded->GetHitCompanion()->HitTest(1, 2), mtITexture::kMiss);
  EXPECT_EQ(gTextureManager->LoadTexture("diagonal.png", false)->GetWidth(), 3);
}

TEST_F(Textures, APageListNamesRectanglesWhateverItsLineEnds) {
  WritePicture("page.png", 40, 20, [](int x, int y) { return x < 20 ? kRed : y < 10 ? kGreen : 0; });
  for (const std::string end : {"\r\n", "\n"}) {
    WriteAsset("page.txt", "page.png" + end + "leaf,0,0,1,1" + end + end + "leaf,9,9,9,9" + end + "right,20,0,20,20");
    gTextureManager->Clear();
    gTextureManager->PreloadList("page.txt");
    gTextureManager->PreloadList("missing.txt");
    EXPECT_EQ(gTextureManager->LoadTexture("leaf", false)->GetWidth(), 1);

    const auto sprite = CreateSprite(gTextureManager->LoadTexture("right", true));
    Scene().AddSpriteChild(sprite);
    RunFrame();
    EXPECT_EQ(ScenePixel({-8, -8}), kGreen);
    EXPECT_EQ(ScenePixel({-12, -8}), 0xFF000000);
    EXPECT_TRUE(sprite->HitTest({-10, -1}, kAnyOpaquePixel));
    EXPECT_FALSE(sprite->HitTest({-10, 0}, kAnyOpaquePixel));
  }
}

TEST_F(Textures, TheHitMaskIsBuiltOnceAndEndsAtTheEdges) {
  const auto texture = CreateTextureFromFile("diagonal.png");
  texture->SetPixelAlpha(2, 2, 0);
  texture->SetPixelAlpha(3, 0, 255);
  EXPECT_EQ(Shape(texture), "#.. .#. ... ");
  EXPECT_EQ(texture->HitTest(2, 2), mtITexture::kHit);
  EXPECT_EQ(texture->HitTest(1, 2), mtITexture::kMiss);
  EXPECT_EQ(texture->HitTest(4, 0), mtITexture::kMiss);
  EXPECT_EQ(CreateSubTexture(texture, 2, 2, 9, 9)->HitTest(0, 0), mtITexture::kHit);
  EXPECT_EQ(CreateSubTexture(texture, 2, 0, 9, 9)->HitTest(2, 0), mtITexture::kMiss);
}

TEST_F(Textures, CopiesSkipWhatLiesOutside) {
  const auto solid = CreateTextureFromFile("solid.png");
  const auto diagonal = CreateTextureFromFile("diagonal.png");
  const auto copied = [](const std::shared_ptr<mtITexture>& source, int x, int y,
                         const std::shared_ptr<mtITexture>& mask = nullptr) {
    const auto blank = CreateBlankTexture(3, 3, false);
    mask ? BlitTextureMasked(source, x, y, blank, mask) : BlitTexture(source, x, y, blank);
    return Shape(blank);
  };
  EXPECT_EQ(copied(solid, 1, -2), ".## ... ... ");
  EXPECT_EQ(copied(solid, INT_MAX, INT_MIN), "... ... ... ");
  EXPECT_EQ(copied(CreateSubTexture(diagonal, 1, 0, INT_MAX, INT_MAX), -1, 0), "... #.. .#. ");
  EXPECT_EQ(copied(CreateTextureFromFile("missing.png"), 0, 0), "... ... ... ");
  EXPECT_EQ(copied(solid, 1, 0, diagonal), "#.. .#. ... ");
  EXPECT_EQ(copied(diagonal, -1, -1, diagonal), "... .#. ..# ");
}

TEST_F(Textures, WrittenPixelsReachTheScreen) {
  WritePicture("picture.png", 30, 30, kGreen);
  const auto piece = CreateBlankTexture(21, 21, false);
  const auto sprite = CreateSprite(piece);
  Scene().AddSpriteChild(sprite);
  RunFrame();
  BlitTexture(CreateTextureFromFile("picture.png"), 0, 0, piece);
  for (int index = 0; index < 21 * 10; ++index) piece->SetPixelAlpha(index % 21, index / 21, 0);
  RunFrame();
  EXPECT_EQ(ScenePixel({0, 5}), kGreen);
  EXPECT_EQ(ScenePixel({0, -5}), 0xFF000000);
}

}  // namespace
