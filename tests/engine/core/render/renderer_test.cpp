#include "engine/core/render/renderer.h"

#include "engine/core/render/basiceffect.h"
#include "engine/platform/app/platform.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using testing::HasSubstr;
using RendererTest = RenderTest;

constexpr TRect kScreen(0, 0, 800, 600);

TEST_F(RendererTest, CallsInTheWrongStateAreLoggedAndChangeNothing) {
  ASSERT_TRUE(Start());
  TRenderer& renderer = Renderer();
  const TVertex triangle[3];
  const uint16_t indices[] = {0, 1, 2};

  EXPECT_FALSE(renderer.Begin2d());
  EXPECT_FALSE(renderer.Begin3d());
  renderer.End2d();
  renderer.End3d();
  renderer.DrawVertices(Primitive::kTriangleList, TVertexArrayRef::FromType2(triangle, 3));
  renderer.DrawIndexedVertices(Primitive::kTriangleList, TVertexArrayRef::FromType2(triangle, 3), indices);
  ASSERT_TRUE(renderer.BeginDraw() && renderer.Begin2d());
  EXPECT_FALSE(renderer.BeginDraw());
  EXPECT_FALSE(renderer.Begin2d());
  EXPECT_FALSE(renderer.Begin3d());
  EXPECT_TRUE(renderer.IsIn2d() && renderer.IsDrawing());
  renderer.EndDraw();
  renderer.End2d();
  EXPECT_FALSE(renderer.IsIn2d());
  EXPECT_EQ(renderer.GetMutex().HoldCount(), 0);

  for (const char* line :
       {"ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!",
        "ERROR: Calling Begin3d outside of a BeginDraw or BeginRenderTarget block!",
        "End2d called when not in Begin2d state", "End3d called when not in Begin3d state",
        "DrawVertices called when not in Begin2d or Begin3d state",
        "DrawIndexedVertices called when not in Begin2d or Begin3d state",
        "Begin2d called when already in Begin2d state", "Begin3d called when already in Begin2d state",
        "ERROR: Calling End2d after EndDraw or EndRenderTarget!"}) {
    EXPECT_THAT(Log(), HasSubstr(line));
  }
}

TEST_F(RendererTest, EndingWhatIsNotOpenKeepsTheCallersHoldOnTheMutex) {
  ASSERT_TRUE(Start());
  const TMutexLock lock(Renderer().GetMutex());
  graphics.StartRecording();
  Renderer().EndDraw();
  Renderer().EndRenderTarget();
  EXPECT_FALSE(Renderer().BeginRenderTarget(TTexture::CreateTexture(4, 4, true, TextureKind::kPlain)));
  EXPECT_EQ(Renderer().GetMutex().HoldCount(), 1);
  EXPECT_EQ(graphics.CountOf("EndScene") + graphics.CountOf("ClearDepth"), 0);
}

TEST_F(RendererTest, ViewportsMoveAndClipRectanglesCutTheDrawing) {
  ASSERT_TRUE(Start());
  const auto picture = LoadPicture("picture.png", 64, 64, Coordinates);
  const auto drawIn = [&](const TRect& viewport) {
    Renderer().PushViewport(viewport);
    {
      const End2dGuard block;
      picture->Draw(At(0, 0));
    }
    Renderer().PopViewport();
  };
  Draw([&] {
    drawIn({100, 50, 130, 70});
    drawIn({-10, -20, 790, 580});
    Renderer().PushClipRect({210, 10, 220, 30});
    drawIn({200, 0, 800, 600});
    Renderer().PopClipRect();
    drawIn({760, 0, 900, 600});
  });
  const auto shownPart = [](TRect part, TPoint origin = {}) {
    return [=](int x, int y) { return part.Contains(x, y) ? Coordinates(x + origin.x, y + origin.y) : kBlack; };
  };
  EXPECT_EQ(CountWrongPixels({100, 50, 170, 120}, shownPart({0, 0, 30, 20})), 0);
  EXPECT_EQ(CountWrongPixels({0, 0, 70, 70}, shownPart({0, 0, 54, 44}, {10, 20})), 0);
  EXPECT_EQ(CountWrongPixels({200, 0, 270, 70}, shownPart({10, 10, 20, 30})), 0);
  EXPECT_EQ(CountWrongPixels({760, 0, 800, 70}, shownPart({0, 0, 40, 64})), 0);
  EXPECT_EQ(Renderer().GetViewport(), kScreen);
  EXPECT_EQ(Renderer().GetClipRect(), kScreen);
}

TEST_F(RendererTest, APopRestoresTheViewportOfTheMatchingPush) {
  ASSERT_TRUE(Start());
  TRenderer& renderer = Renderer();
  renderer.PushViewport({1, 1, 100, 100});
  renderer.SetViewport({2, 2, 100, 100});
  renderer.PushViewport({3, 3, 100, 100});
  graphics.Fail("SetViewport", host::Result::kInvalidCall);
  renderer.SetViewport({4, 4, 100, 100});
  EXPECT_EQ(renderer.GetViewport().left, 3);
  renderer.PopViewport();
  EXPECT_EQ(renderer.GetViewport().left, 2);
  renderer.PopViewport();
  renderer.PopViewport();
  EXPECT_EQ(renderer.GetViewport(), kScreen);
}

TEST_F(RendererTest, OnlyTheScreenIsCentred) {
  ASSERT_TRUE(Start());
  TPlatform::Instance()->SetScreenMode(800, 600, true, true, 0);
  const int margin = (1066 - 800) / 2;
  Renderer().SetViewport(kScreen);
  EXPECT_EQ(graphics.device->GetViewport(), (host::Viewport{margin, 0, 800, 600}));

  ASSERT_TRUE(Renderer().BeginRenderTarget(TTexture::CreateTexture(32, 16, true, TextureKind::kRenderTarget)));
  EXPECT_EQ(graphics.device->GetViewport(), (host::Viewport{0, 0, 32, 16}));
  Renderer().EndRenderTarget();
  EXPECT_EQ(graphics.device->GetViewport(), (host::Viewport{margin, 0, 800, 600}));

  Draw([] {
    Renderer().PushClipRect({0, 0, 5, 600});
    Renderer().FillRect(kScreen, Colour(kRed));
    Renderer().PopClipRect();
  });
  EXPECT_EQ(CountWrongPixels({margin, 0, margin + 10, 1}, [](int x, int) { return x < 5 ? kRed : kBlack; }), 0);
}

TEST_F(RendererTest, FillRectIsRelativeToTheViewportAndLeavesA3dBlockAsItWas) {
  ASSERT_TRUE(Start());
  TRenderer& renderer = Renderer();
  const auto effect = std::make_shared<TEffect>();
  const TMat4 world = TMat4().Translate({1, 2, 3});
  Draw([&] {
    renderer.PushViewport({10, 10, 30, 30});
    renderer.Begin3d();
    renderer.SetEffect(effect);
    renderer.SetWorldTransform(world);
    renderer.FillRect({5, -100, 2000, 8}, Colour(0x4000FF00));
    renderer.FillRect({-9, -9, 0, 0}, Colour(kRed));
    EXPECT_TRUE(renderer.IsIn3d());
    EXPECT_EQ(renderer.GetEffect(), effect);
    EXPECT_EQ(renderer.GetWorldTransform(), world);
    renderer.End3d();
    renderer.PopViewport();
  });
  const TRect filled(15, 10, 30, 18);
  EXPECT_EQ(CountWrongPixels({0, 0, 40, 40}, [&](int x, int y) { return filled.Contains(x, y) ? kGreen : kBlack; }), 0);

  renderer.FillRect({0, 0, 1, 1}, Colour(kBlue));
  EXPECT_EQ(Pixel(0, 0), kBlue) << "between frames it opens one of its own";
  EXPECT_FALSE(renderer.IsDrawing());
}

TEST_F(RendererTest, FillRectWritesAlphaIntoTexturesOfAnySize) {
  ASSERT_TRUE(Start());
  for (const TextureKind kind : {TextureKind::kPlain, TextureKind::kRenderTarget}) {
    const auto texture = TTexture::CreateTexture(1000, 700, true, kind);
    Renderer().FillRect({-5, -5, 5000, 5000}, Colour(0x80FF0000), texture);
    Renderer().FillRect({1, 1, 2, 2}, TColor(), texture);
    EXPECT_EQ(PixelOf(*texture, 999, 699), 0x80FF0000);
    EXPECT_EQ(PixelOf(*texture, 1, 1), 0u);
    EXPECT_EQ(PixelOf(*texture, 2, 1), 0x80FF0000);
    texture->Clear();
    EXPECT_EQ(PixelOf(*texture, 999, 699), 0u);
  }

  const auto target = TTexture::CreateTexture(4, 4, true, TextureKind::kRenderTarget);
  Draw([&] { Renderer().FillRect({0, 0, 4, 4}, Colour(kRed), target); });
  EXPECT_THAT(Log(), HasSubstr("Attempt to draw to a render target texture with FillRect"));
  EXPECT_EQ(Renderer().GetViewport(), kScreen);
}

TEST_F(RendererTest, WhatIsDrawnIntoARenderTargetCanBeDrawnInTurn) {
  ASSERT_TRUE(Start());
  const auto picture = LoadPicture("picture.png", 20, 10, Coordinates);
  const auto target = TTexture::CreateTexture(20, 10, true, TextureKind::kRenderTarget);

  graphics.Fail("BeginScene", host::Result::kInvalidCall);
  EXPECT_FALSE(Renderer().BeginRenderTarget(target));
  EXPECT_EQ(Renderer().GetViewport(), kScreen);

  ASSERT_TRUE(Renderer().BeginRenderTarget(target));
  EXPECT_FALSE(Renderer().IsDrawingToScreen());
  {
    const End2dGuard block;
    picture->Draw(At(0, 0));
  }
  Renderer().EndRenderTarget();
  EXPECT_FALSE(TextureLock(*target, LockMode::kReadWrite));
  Draw2d([&] { target->Draw(At(700, 500)); });
  EXPECT_EQ(CountWrongPixels({700, 500, 720, 510}, Coordinates), 0);
}

TEST_F(RendererTest, ThePerspectiveShiftsForAViewportThatLeavesTheScreen) {
  ASSERT_TRUE(Start());
  const struct {
    TRect viewport;
    TVec2 shift;
  } cases[] = {{kScreen, {0, 0}}, {{-100, 0, 700, 600}, {-0.125f, 0}}, {{0, 150, 800, 750}, {0, 0.25f}}};
  for (const auto& test : cases) {
    Renderer().SetViewport(test.viewport);
    Renderer().SetPerspectiveProjection(1, 100, 1, 0);
    EXPECT_EQ(Renderer().GetProjectionTransform(), TMat4().SetPerspectiveFovShifted(1, 100, 1, 4.0f / 3, test.shift));
  }
}

TEST_F(RendererTest, TheLightListGrowsWithDefaultLights) {
  ASSERT_TRUE(Start());
  Renderer().SetLight(2, nullptr);
  TLight off;
  off.enabled = false;
  EXPECT_EQ(Renderer().GetLights(), (std::vector{TLight(), TLight(), off}));
}

TEST_F(RendererTest, TheOverlayShowsRedTextOnABlackBand) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Renderer().ToggleStatsOverlay());
  Draw([] {}, kWhite);
  const int lit = CountWrongPixels({0, 0, 320, 64}, Solid(kBlack));
  EXPECT_GT(lit, 500);
  EXPECT_LT(lit, 320 * 64 / 2);
  EXPECT_EQ(Pixel(700, 100), kWhite);

  Renderer().SetOption("fps", "0");
  Draw([] {}, kWhite);
  EXPECT_EQ(Pixel(319, 63), kWhite);
}

}  // namespace
}  // namespace FH50
