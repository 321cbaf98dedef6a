#include <gtest/gtest.h>

#include <array>

#include "engine/core/sprites/sprite.h"
#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/sprites/textsprite.h"
#include "framework/platform/text/font.h"
#include "framework/platform/textures/texturemanager.h"
#include "support/colours.h"
#include "support/platformfixture.h"

namespace {

class Sprites : public support::PlatformTest {
 protected:
  void SetUp() override {
    WritePicture("red.png", 20, 20, kRed);
    WritePicture("green.png", 20, 20, kGreen);
    WritePicture("blue.png", 20, 20, kBlue);
    WritePicture("lefthalf.png", 20, 10, [](int x, int) { return x < 10 ? kRed : 0; });
    ASSERT_TRUE(StartPlatform());
  }

  static std::shared_ptr<mtISprite> AddPicture(mtISpriteBase& parent, const char* name, mtPoint position = {}) {
    auto sprite = CreateSprite(gTextureManager->LoadTexture(name, true));
    sprite->SetPosition(position);
    parent.AddSpriteChild(sprite);
    return sprite;
  }

  static std::shared_ptr<mtIEmptySprite> AddGroup(mtISpriteBase& parent, mtPoint position = {}) {
    auto group = CreateEmptySprite();
    group->Init();
    group->SetPosition(position);
    parent.AddEmptySpriteChild(group);
    return group;
  }

  std::shared_ptr<mtIAnimatingSprite> AddAnimation(const char* name) {
    auto sprite = CreateAnimatingSprite(name);
    Scene().AddAnimatingSpriteChild(sprite);
    return sprite;
  }

  uint32_t Drawn(mtPoint point = {}) {
    RunFrame(0);
    return ScenePixel(point);
  }
};

TEST_F(Sprites, AreDrawnByOrderAndThenByAge) {
  const auto red = AddPicture(Scene(), "red.png");
  const auto green = AddPicture(Scene(), "green.png");
  const auto blue = AddPicture(Scene(), "blue.png");
  red->SetDrawOrder(5);
  blue->SetDrawOrder(5);
  for (const auto& sprite : {red, green, blue}) Scene().AddSpriteChild(sprite);
  EXPECT_EQ(Scene().GetChildren(), (std::vector<mtISpriteBase*>{green.get(), red.get(), blue.get()}));
  EXPECT_EQ(Drawn(), kBlue);

  Scene().AddSpriteChild(red);
  EXPECT_EQ(Drawn(), kRed);
  red->SetDrawOrder(-1);
  blue->SetVisible(false);
  EXPECT_EQ(Drawn(), kGreen);
}

TEST_F(Sprites, AGroupMovesScalesAndHidesItsChildren) {
  const auto group = AddGroup(Scene(), {100, 50});
  group->SetScale(2);
  const auto red = AddPicture(*group, "red.png", {10, 0});
  EXPECT_EQ(red->GetScreenPosition(), mtPoint(120, 50));
  EXPECT_EQ(red->GetScaleInTree(), 2);
  EXPECT_EQ(red->GetScreenBounds().topLeft, mtPoint(100, 30));
  EXPECT_EQ(red->GetScreenBounds().bottomRight, mtPoint(140, 70));
  EXPECT_EQ(Drawn({138, 68}), kRed);
  EXPECT_EQ(Drawn({142, 68}), kBlack);

  group->SetVisible(false);
  EXPECT_TRUE(red->IsVisible());
  EXPECT_FALSE(red->IsVisibleInTree());
  EXPECT_EQ(Drawn({120, 50}), kBlack);

  group->RemoveSpriteChild(red);
  EXPECT_EQ(red->GetScreenPosition(), mtPoint(10, 0));
}

TEST_F(Sprites, LeaveBothTreesWhenDestroyed) {
  auto group = AddGroup(Scene(), {100, 50});
  const auto red = AddPicture(*group, "red.png");
  group.reset();
  EXPECT_TRUE(Scene().GetChildren().empty());
  EXPECT_TRUE(Scene().GetEngineSprite()->GetChildren().empty());
  EXPECT_EQ(red->GetParent(), nullptr);
  EXPECT_EQ(red->GetScreenPosition(), mtPoint());
}

TEST_F(Sprites, BlendWithWhatLiesBehind) {
  const auto blue = AddPicture(Scene(), "blue.png");
  const auto group = AddGroup(Scene());
  const auto red = AddPicture(*group, "red.png");
  red->SetAlphaBlend(false);
  EXPECT_EQ(Drawn(), kRed | kBlue);

  red->SetAlphaBlend(true);
  red->GetEngineSprite()->drawSpec.alpha = 0.5f;
  group->GetEngineSprite()->drawSpec.alpha = 0.5f;
  EXPECT_NEAR(FH50::TColor32(Drawn()).GetR(), 64, 2);

  red->SetColour(CreateColour(1, 1, 1, 0));
  blue->SetColour(CreateColour(1, 1, 0.5f, 1));
  EXPECT_NEAR(Drawn(), 0xFF000080, 2);
}

TEST_F(Sprites, AreHitExactlyWhereTheyAreDrawn) {
  const auto group = AddGroup(Scene(), {-200, 100});
  const auto sprite = AddPicture(*group, "lefthalf.png", {40, 0});
  EXPECT_TRUE(sprite->HitTest({-170, 95}, kAnyOpaquePixel));
  EXPECT_FALSE(sprite->HitTest({-171, 95}, 0));
  EXPECT_TRUE(sprite->HitTest({-151, 104}, 0));
  EXPECT_FALSE(sprite->HitTest({-151, 104}, kAnyOpaquePixel));
  EXPECT_FALSE(sprite->HitTest({-150, 104}, 0));

  sprite->SetRotation(kPi / 2);
  sprite->SetScale(4);
  for (const mtPoint offset : {mtPoint(0, -30), mtPoint(0, 30), mtPoint(-30, 0), mtPoint(12, -12), mtPoint(0, -48)}) {
    const mtPoint point = sprite->GetScreenPosition() + offset;
    const bool opaque = offset.y == -30 || offset.y == -12;
    EXPECT_EQ(sprite->HitTestPoint(point, kAnyOpaquePixel), opaque) << offset.x << ", " << offset.y;
    EXPECT_EQ(Drawn(point), opaque ? kRed : kBlack) << offset.x << ", " << offset.y;
  }

  sprite->SetScaleX(0);
  EXPECT_FALSE(sprite->HitTest(sprite->GetScreenPosition(), 0));
}

TEST_F(Sprites, AHitCompanionFollowsItsSprite) {
  WritePicture("needle.png", 2, 2, kRed);
  WritePicture("needle_hit.png", 40, 40, [](int, int y) { return y < 20 ? kBlack : 0; });
  const auto needle = AddPicture(Scene(), "needle.png", {100, 100});
  needle->SetScale(2);
  EXPECT_TRUE(needle->HitTestPoint({135, 65}, kAnyOpaquePixel));
  EXPECT_FALSE(needle->HitTestPoint({135, 135}, kAnyOpaquePixel));
  EXPECT_FALSE(needle->HitTest({135, 65}, kAnyOpaquePixel));
  EXPECT_EQ(needle->GetScreenBounds().topLeft, mtPoint(60, 60));

  needle->ChangeTextureShared(gTextureManager->LoadTexture("green.png", false));
  EXPECT_EQ(Drawn({115, 115}), kGreen);
  EXPECT_TRUE(needle->HitTestPoint({135, 65}, kAnyOpaquePixel));
  needle->SetVisible(false);
  EXPECT_FALSE(needle->HitTestPoint({135, 65}, kAnyOpaquePixel));
}

TEST_F(Sprites, OverlapOnlyWhereBothAreOpaque) {
  const auto half = AddPicture(Scene(), "lefthalf.png");
  for (const auto& [x, expected] : {std::pair(-20, false), {-19, true}, {9, true}, {10, false}}) {
    EXPECT_EQ(half->Overlaps(AddPicture(Scene(), "blue.png", {x, 0})), expected) << x;
  }
}

TEST_F(Sprites, CanBeStretchedCopiedAndRepainted) {
  const auto original = CreateSprite(CreateBlankTexture(2, 1, false));
  original->SetPixels(std::array<uint8_t, 8>{255, 0, 0, 255, 0, 0, 255, 255});
  original->SetPosition({50, 0});
  original->SetWidth(200);
  original->SetHeight(40);
  EXPECT_EQ(original->GetScale(), 100);
  EXPECT_EQ(original->GetWidth(), 2);

  const auto copy = CreateSprite();
  copy->CopyFrom(original);
  Scene().AddSpriteChild(copy);
  EXPECT_EQ(Drawn({-40, 15}), kRed);
  EXPECT_EQ(Drawn({140, 15}), kBlue);
  EXPECT_EQ(Drawn({140, 25}), kBlack);
}

TEST_F(Sprites, WithoutTheirFilesDrawNothingAndAreNeverHit) {
  const auto picture = AddPicture(Scene(), "missing.png");
  const auto animation = AddAnimation("missing.xml");
  picture->SetWidth(10);
  animation->Play();
  EXPECT_EQ(Drawn(), kBlack);
  EXPECT_EQ(picture->GetWidth() + picture->GetHeight() + animation->GetWidth() + animation->GetHeight(), 0);
  EXPECT_FALSE(picture->HitTestPoint({}, 0) || animation->HitTest({}, 0));
  EXPECT_FALSE(animation->IsLooping() || animation->IsPlaying());
}

TEST_F(Sprites, TextIsPlacedByTheCentreOfItsBox) {
  const struct {
    TextAlignment alignment;
    int anchorX;
  } cases[] = {{TextAlignment::kLeft, -90}, {TextAlignment::kCentre, 10}, {TextAlignment::kRight, 110}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.anchorX);
    const auto text =
        CreateTextSprite({GetFont("missing.ttf", 24), "HH", CreateColour(0, 1, 0, 1), 201, 30, test.alignment});
    text->SetPosition({10, 20});
    text->SetScale(3);
    Scene().AddTextSpriteChild(text);
    EXPECT_EQ(text->GetPosition(), mtPoint(test.anchorX, 20));
    EXPECT_EQ(text->GetHeight(), 60);
    EXPECT_EQ(text->GetScale(), 1);

    RunFrame();
    const std::vector<uint32_t> pixels = ReadPixels();
    TVec2 sum;
    float count = 0;
    for (int index = 0; index < std::ssize(pixels); ++index) {
      if (pixels[index] == kBlack) continue;
      ASSERT_EQ(pixels[index] & ~kGreen, 0u);
      sum += ToVec2({index % 1024 - 512, index / 1024 - 384});
      ++count;
    }
    const int inwards = 1 - static_cast<int>(test.alignment);
    EXPECT_NEAR(sum.x / count, test.anchorX + inwards * text->GetTextWidth() / 2, 4);
    EXPECT_NEAR(sum.y / count, 20, 6);
  }
}

TEST_F(Sprites, AnimationsPlayOnOneClock) {
  WriteAnimation("once", 10, {kRed, kGreen, kBlue}, 100, false);
  WriteAnimation("loop", 10, {kRed, kGreen}, 100, true);
  const auto once = AddAnimation("once.xml");
  const auto loop = AddAnimation("loop.xml");
  loop->SetPosition({50, 0});
  EXPECT_FALSE(once->IsLooping());
  EXPECT_TRUE(loop->IsLooping());
  RunFrame(150);
  EXPECT_FALSE(once->IsPlaying());

  once->Play();
  loop->SetVisible(true);
  RunFrames(3, 50);
  EXPECT_EQ(ScenePixel({}), kGreen);
  loop->SetActive(false);
  RunFrames(3, 50);
  EXPECT_EQ(once->GetFrame(), 1);

  Scene().SetActiveRecursive(true);
  RunFrames(6, 50);
  EXPECT_EQ(ScenePixel({}), kBlue);
  EXPECT_EQ(ScenePixel({50, 0}), kRed);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
  once->Play();
  EXPECT_EQ(once->GetFrame(), 0);
}

TEST_F(Sprites, AnAnimationZoomsFromItsFirstPlaceAndIsHitOnItsFrame) {
  WriteAnimation("blink", 10, {kRed, 0}, 100, false);
  const auto sprite = AddAnimation("blink.xml");
  sprite->SetPosition({10, 10});
  sprite->Zoom(2, 5, 5);
  sprite->Zoom(3, 0, 1);
  EXPECT_EQ(sprite->GetScale(), 3);
  EXPECT_EQ(sprite->GetBoundsCentre(), mtPoint(30, 31));
  EXPECT_TRUE(sprite->HitTestAt(AddGroup(Scene(), {40, 21})));
  EXPECT_FALSE(sprite->HitTest({46, 31}, kAnyOpaquePixel));

  sprite->Play();
  RunFrames(3, 50);
  EXPECT_FALSE(sprite->HitTest({30, 31}, kAnyOpaquePixel));
}

}  // namespace
