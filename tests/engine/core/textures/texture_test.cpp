#include "engine/core/textures/texture.h"

#include "engine/core/base/settings/settings.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "engine/core/textures/proxytexture.h"
#include "engine/core/textures/texturetracker.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using testing::HasSubstr;
using Textures = RenderTest;

TEST_F(Textures, APictureLandsPixelForPixelHoweverItIsPlaced) {
  ASSERT_TRUE(Start());
  const auto picture = LoadPicture("picture.png", 30, 20, Coordinates);
  constexpr uint32_t kAnchored = TDrawSpec::kUseOffset;
  const struct {
    const char* name;
    uint32_t flags;
    TRect area;
    Painter paint;
  } cases[] = {
      {"centred", 0, {85, 90, 115, 110}, Coordinates},
      {"anchored", kAnchored, {98, 97, 128, 117}, Coordinates},
      {"mirrored about the anchor",
       kAnchored | TDrawSpec::kMirrorX,
       {72, 97, 102, 117},
       [](int x, int y) { return Coordinates(29 - x, y); }},
      {"mirrored in place",
       kAnchored | TDrawSpec::kMirrorY | TDrawSpec::kMirrorInPlace,
       {98, 97, 128, 117},
       [](int x, int y) { return Coordinates(x, 19 - y); }},
      {"a part", TDrawSpec::kUseSourceRect, {95, 98, 105, 102}, [](int x, int y) { return Coordinates(x + 4, y + 6); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TDrawSpec spec({100, 100}, 1, 1, test.flags);
    spec.offset = {2, 3};
    spec.sourceRect = {4, 6, 14, 10};
    Draw2d([&] { picture->Draw(spec); });
    EXPECT_EQ(CountWrongPixels(test.area, test.paint), 0);
    EXPECT_EQ(CountWrongPixels({0, 0, 200, 200}, Solid(kBlack)), test.area.Width() * test.area.Height());
  }
}

TEST_F(Textures, ASettingMakesEveryMirroringHappenInPlace) {
  ASSERT_TRUE(Start({.settings = {{"noflipcenter", "1"}}}));
  TDrawSpec spec = At(0, 0);
  spec.flags |= TDrawSpec::kMirrorX;
  EXPECT_EQ(LoadPicture("picture.png", 30, 20, Coordinates)->GetQuad(spec)[0], TVec2(30, 0));
  SetFlipWithinQuad(false);
}

TEST_F(Textures, DrawAtScalesAndTurnsAboutThePosition) {
  ASSERT_TRUE(Start());
  const auto flag = LoadPicture("flag.png", 20, 4, [](int x, int) { return x < 10 ? kRed : kGreen; });
  Draw([&] { flag->DrawAt(100, 100); });
  EXPECT_EQ(Pixel(100, 100), kBlack) << "outside a 2-D block";
  Draw2d([&] { flag->DrawAt(100, 100, 0.5f, 2, kPi / 2); });
  EXPECT_THAT(Pixel(100, 83), IsColour(0xFF7F0000));
  EXPECT_THAT(Pixel(100, 117), IsColour(0xFF007F00));
  EXPECT_EQ(Pixel(110, 100), kBlack);
}

TEST_F(Textures, SoftwareCullingSkipsOnlyWhatLiesOutsideTheClipRectangle) {
  ASSERT_TRUE(Start({.settings = {{"softwaretextureculling", "1"}}}));
  const auto picture = LoadPicture("picture.png", 50, 50, Coordinates);
  for (const auto& test : {std::pair(100.0f, 1u), std::pair(101.0f, 0u), std::pair(-51.0f, 0u)}) {
    Draw2d([&] {
      Renderer().PushClipRect({0, 0, 100, 100});
      graphics.StartRecording();
      picture->Draw(At(test.first, 0));
      Renderer().PopClipRect();
    });
    EXPECT_EQ(graphics.draws.size(), test.second) << test.first;
  }
}

TEST_F(Textures, CopiesAreClippedToBothPictures) {
  ASSERT_TRUE(Start());
  const auto source = LoadPicture("source.png?slow", 32, 32, Coordinates);
  const struct {
    TPoint to;
    TRect from;
    TRect landing;
    TPoint firstSourcePixel;
  } cases[] = {
      {{-5, -2}, {0, 0, 32, 32}, {0, 0, 16, 16}, {5, 2}},
      {{10, 12}, {3, 4, 99, 99}, {10, 12, 16, 16}, {3, 4}},
      {{1, 1}, {-7, -7, 2, 3}, {1, 1, 3, 4}, {0, 0}},
      {{-40, 0}, {0, 0, 32, 32}, {}, {}},
      {{0, 0}, {9, 9, 2, 2}, {}, {}},
      {{INT32_MAX, INT32_MIN}, {0, 0, 32, 32}, {}, {}},
  };
  for (const auto& test : cases) {
    const auto target = TTexture::CreateTexture(16, 16, true, TextureKind::kPlain);
    source->CopyTo(test.to.x, test.to.y, &test.from, target);
    Draw2d([&] { target->Draw(At(0, 0)); });
    const auto expected = [&](int x, int y) {
      if (!test.landing.Contains(x, y)) return kBlack;
      return Coordinates(x - test.landing.left + test.firstSourcePixel.x,
                         y - test.landing.top + test.firstSourcePixel.y);
    };
    EXPECT_EQ(CountWrongPixels({0, 0, 16, 16}, expected), 0) << test.to.x;
  }
}

TEST_F(Textures, WrittenPixelsShowAndALockHoldsTheMutex) {
  ASSERT_TRUE(Start());
  for (const bool alpha : {true, false}) {
    const auto texture = TTexture::CreateTexture(4, 4, alpha, TextureKind::kDynamic);
    const auto drawn = [&] {
      Draw2d([&] { texture->Draw(At(0, 0)); });
      return Pixel(2, 1);
    };
    EXPECT_EQ(drawn(), kBlack);
    {
      const TextureLock pixels(*texture, LockMode::kReadWrite);
      ASSERT_TRUE(pixels);
      pixels.Row(1)[2] = TColor32(kRed);
      EXPECT_FALSE(texture->Lock(LockMode::kReadOnly));
      EXPECT_EQ(Renderer().GetMutex().HoldCount(), 1);
    }
    EXPECT_FALSE(texture->Lock(static_cast<LockMode>(3)));
    EXPECT_EQ(Renderer().GetMutex().HoldCount(), 0);
    EXPECT_EQ(drawn(), kRed);
  }
}

TEST_F(Textures, AreSavedByTheirFinalExtension) {
  ASSERT_TRUE(Start());
  const auto picture = LoadPicture("picture.png", 30, 20, Coordinates);
  ASSERT_TRUE(picture->Save("user:copy.jpg.png", 0));
  EXPECT_EQ(ReadPngImage("user:copy.jpg.png").Row(19)[29].argb, Coordinates(29, 19));
  ASSERT_TRUE(picture->Save("user:copy.jpg", 0.9f));
  EXPECT_EQ(ReadJpegImage("user:copy.jpg").GetWidth(), 30);
  EXPECT_FALSE(picture->Save("user:copy.png.bmp", 0));
  EXPECT_THAT(Log(), HasSubstr("TSurfaceTexture::Save only supports .jpg and .png files"));
}

TEST_F(Textures, ATurnedProxyDrawsLikeTheUprightPicture) {
  ASSERT_TRUE(Start());
  // A picture of 30 by 50 lies at (7, 3), turned a quarter anticlockwise.
  const auto page = LoadPicture("page.png", 64, 64, [](int x, int y) { return Coordinates(29 - (y - 3), x - 7); });
  const auto proxy = TProxyTexture::Create("dir/upright.png?norotate", {7, 3, 57, 33}, page, true);
  EXPECT_EQ(proxy->GetBounds(), TRect(0, 0, 30, 50));
  EXPECT_TRUE(proxy->IsNoRotate());
  EXPECT_EQ(TTexture::GetTexture("dir/upright"), proxy);
  EXPECT_EQ(TProxyTexture::Create("nested", {0, 0, 1, 1}, proxy, false), nullptr);

  TDrawSpec part = At(100, 0);
  part.flags |= TDrawSpec::kUseSourceRect;
  part.sourceRect = {2, 5, 12, 9};
  Draw2d([&] {
    proxy->Draw(At(0, 0));
    proxy->Draw(part);
  });
  EXPECT_EQ(CountWrongPixels({0, 0, 30, 50}, Coordinates), 0);
  EXPECT_EQ(CountWrongPixels({100, 0, 110, 4}, [](int x, int y) { return Coordinates(x + 2, y + 5); }), 0);
  EXPECT_EQ(proxy->GetQuad(part), (QuadCorners{TVec2(110, 0), TVec2(110, 4), TVec2(100, 4), TVec2(100, 0)}));
}

TEST_F(Textures, TheTrackerCountsWhatASmallVideoMemoryWouldUpload) {
  ASSERT_TRUE(Start());
  constexpr uint32_t kSize = 16 * 16 * 4;
  const auto a = LoadPicture("a.png", 16, 16, Coordinates);
  const auto b = LoadPicture("b.png", 16, 16, Coordinates);
  const auto c = LoadPicture("c.png", 16, 16, Coordinates);
  const auto partOfA = TProxyTexture::Create("part", {0, 0, 2, 2}, a, false);
  const auto uploads = [&](int budget, const std::vector<std::shared_ptr<TTexture>>& textures) {
    SetSetting("virtualvram", std::to_string(budget));
    Draw2d([&] {
      for (const auto& texture : textures) texture->Draw(At(0, 0));
    });
    return TTextureTracker::Instance().GetFrameBytes() / kSize;
  };
  EXPECT_EQ(uploads(0, {a, b, a}), 3u);
  EXPECT_EQ(uploads(-1, {a, b, a}), 3u);
  EXPECT_EQ(uploads(2 * kSize, {a, b, partOfA}), 2u);
  EXPECT_EQ(uploads(2 * kSize, {c, a}), 1u) << "b was used least recently";
  EXPECT_EQ(uploads(2 * kSize, {c, a, b}), 1u);
  EXPECT_EQ(uploads(9 * kSize, {a, b}), 2u) << "a new budget starts empty";
}

}  // namespace
}  // namespace FH50
