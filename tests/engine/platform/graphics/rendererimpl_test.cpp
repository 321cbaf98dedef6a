#include "engine/platform/graphics/rendererimpl.h"

#include "engine/core/assets/loader.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/textures/nulltexture.h"
#include "engine/core/textures/surfacetexture.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/graphics/textureformats.h"
#include "support/fakewindowsystem.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;
using RendererImpl = RenderTest;

TEST_F(RendererImpl, AFrameIsTheSameAfterTheDeviceWasLostAndReset) {
  ASSERT_TRUE(Start());
  const auto fromFile = LoadPicture("picture.png", 20, 20, Coordinates);
  std::vector<std::shared_ptr<TTexture>> textures = {fromFile};
  for (const TextureKind kind : {TextureKind::kPlain, TextureKind::kDynamic}) {
    textures.push_back(TTexture::CreateTexture(20, 20, kind == TextureKind::kPlain, kind));
    fromFile->CopyTo(0, 0, nullptr, textures.back());
  }
  const auto target = TTexture::CreateTexture(4, 4, true, TextureKind::kRenderTarget);

  for (int resets = 0; resets < 2; ++resets) {
    LoseAndResetDevice();
    for (const auto& texture : textures) {
      Draw2d([&] { texture->Draw(At(10, 10)); });
      EXPECT_EQ(CountWrongPixels({10, 10, 30, 30}, Coordinates), 0);
    }
    Renderer().FillRect({0, 0, 4, 4}, Colour(kRed), target);
    EXPECT_EQ(PixelOf(*target, 3, 3), kRed);
  }
  EXPECT_THAT(Log(), Not(HasSubstr("DX Error")));
}

TEST_F(RendererImpl, WhileTheDeviceIsLostNothingDrawsAndTexturesWaitForTheReset) {
  ASSERT_TRUE(Start());
  graphics.LoseDevice();
  EXPECT_FALSE(Renderer().BeginDraw());
  EXPECT_FALSE(TRendererImpl::Instance()->IsDeviceReady());
  EXPECT_EQ(Renderer().GetMutex().HoldCount(), 0);
  EXPECT_THAT(Log(), HasSubstr("TRenderer::BeginDraw: D3DERR_DEVICELOST on BeginScene"));

  const auto picture = LoadPicture("picture.png", 20, 20, Coordinates);
  const auto unregistered = LoadPicture("picture.png?noqueue", 20, 20, Coordinates);
  const auto blank = TTexture::CreateTexture(4, 4, true, TextureKind::kPlain);
  EXPECT_EQ(picture->GetWidth(), 20);
  ASSERT_TRUE(blank);
  EXPECT_FALSE(blank->Lock(LockMode::kReadWrite));

  LoseAndResetDevice();
  EXPECT_TRUE(TRendererImpl::Instance()->IsDeviceReady());
  EXPECT_EQ(PixelOf(*blank, 0, 0), 0u);
  for (const auto& texture : {picture, unregistered}) {
    Draw2d([&] { texture->Draw(At(0, 0)); });
    EXPECT_EQ(CountWrongPixels({0, 0, 20, 20}, Coordinates), 0);
  }
}

TEST_F(RendererImpl, PicturesThatAreLoadingDuringSwitchesOfModeAllArrive) {
  constexpr int kPictures = 24;
  const auto nameOf = [](int index) { return "picture" + std::to_string(index) + ".png"; };
  for (int i = 0; i < kPictures; ++i) WriteAsset(nameOf(i), EncodePng(100, 100, Coordinates));
  ASSERT_TRUE(Start());
  std::vector<std::shared_ptr<TTexture>> pictures;
  for (int i = 0; i < kPictures; ++i) {
    pictures.push_back(TTexture::GetTexture(nameOf(i)));
    if (i % 6 == 5) TPlatform::Instance()->SetFullScreen(!TPlatform::Instance()->IsFullScreen());
  }
  for (const auto& picture : pictures) {
    Draw2d([&] { picture->Draw(At(0, 0)); });
    EXPECT_EQ(CountWrongPixels(picture->GetBounds(), Coordinates), 0) << picture->GetName();
    EXPECT_EQ(picture->GetWidth(), 100);
  }
}

TEST_F(RendererImpl, ATextureThatCannotBeRestoredIsReported) {
  ASSERT_TRUE(Start());
  const auto blank = TTexture::CreateTexture(5, 6, true, TextureKind::kPlain);
  blank->ReleaseDeviceResources();
  graphics.Fail("CreateTexture", host::Result::kOutOfVideoMemory);
  blank->RestoreDeviceResources();
  EXPECT_THAT(Log(), AllOf(HasSubstr("Failed to restore 5x6 texture"), HasSubstr("DirectX Failure: texture:create")));
}

TEST_F(RendererImpl, TheLoaderIsHeldFromTheDevicesDestructionToTheNextReset) {
  ASSERT_TRUE(Start());
  TRendererImpl& renderer = *TRendererImpl::Instance();
  renderer.CreateDeviceObjects(DeviceStage::kLost);
  EXPECT_TRUE(TLoader::Instance()->IsAccepting());
  renderer.CreateDeviceObjects(DeviceStage::kDestroyed);
  renderer.CreateDeviceObjects(DeviceStage::kDestroyed);
  EXPECT_FALSE(TLoader::Instance()->IsAccepting());
  renderer.CreateDeviceObjects(DeviceStage::kCreated);
  renderer.CreateDeviceObjects(DeviceStage::kResetting);
  EXPECT_TRUE(LoadPicture("picture.png", 2, 2, Coordinates)->IsLoaded());
}

TEST_F(RendererImpl, PicturesArePaddedForADemandingDeviceAndStillDrawRight) {
  for (const bool square : {false, true}) {
    graphics.cards[0].caps.powerOfTwoTexturesOnly = true;
    graphics.cards[0].caps.squareTexturesOnly = square;
    ASSERT_TRUE(Start());
    {
      const int64_t memory = TRendererImpl::Instance()->AdjustTextureMemory(0);
      const auto picture = ClassCast<TSurfaceTexture>(LoadPicture("picture.png", 100, 60, Coordinates));
      const TextureSize padded{128, square ? 128 : 64};
      EXPECT_EQ(picture->GetAllocatedSize(), padded);
      EXPECT_EQ(TRendererImpl::Instance()->AdjustTextureMemory(0), memory + padded.GetByteSize());
      EXPECT_EQ(TSurfaceTexture::CreateFromFile("picture.png?slow", true)->GetAllocatedSize(), (TextureSize{100, 60}));
      Draw2d([&] { picture->Draw(At(0, 0)); });
      EXPECT_EQ(CountWrongPixels({0, 0, 100, 60}, Coordinates), 0);
    }
    Stop();
  }
}

TEST_F(RendererImpl, TheBestFormatsOnOfferAreUsedAndConvertedBothWays) {
  using host::Format;
  auto& formats = graphics.cards[0].formats;
  formats[host::FormatUse::kTexture] = {Format::kA4R4G4B4, Format::kX4R4G4B4, Format::kR5G6B5};
  ASSERT_TRUE(Start());
  EXPECT_EQ(GetTextureFormats().opaque, Format::kR5G6B5);
  const auto picture = LoadPicture("picture.png", 2, 2, Solid(0xFF12FF56));
  EXPECT_EQ(PixelOf(*picture, 1, 1), 0xF010F050);

  TextureLock(*picture, LockMode::kReadOnly).Row(0)[0] = TColor32(kRed);
  TextureLock(*picture, LockMode::kReadWrite).Row(0)[1] = TColor32(kBlue);
  Draw2d([&] { picture->Draw(At(0, 0)); });
  EXPECT_THAT(Pixel(0, 0) & 0xFF0000, testing::Lt(0x200000u));
  EXPECT_GE(Pixel(1, 0) & 0xFF, 0xE0u);

  formats[host::FormatUse::kRenderTarget] = {Format::kX8R8G8B8};
  EXPECT_FALSE(ChooseTextureFormats(0, host::DeviceType::kHardware, Format::kX8R8G8B8));
}

TEST_F(RendererImpl, AViewportIsCutToTheTarget) {
  ASSERT_TRUE(Start());
  const std::pair<TRect, host::Viewport> cases[] = {{{-50, -50, 100, 100}, {0, 0, 100, 100}},
                                                    {{900, 0, 1000, 600}, {799, 0, 1, 600}},
                                                    {{10, 10, 5, 5}, {10, 10, 0, 0}}};
  for (const auto& [rect, expected] : cases) {
    Renderer().SetViewport(rect);
    EXPECT_EQ(graphics.device->GetViewport(), expected);
  }
}

TEST_F(RendererImpl, APortalHostsScaleShrinksTheScreensViewportOnly) {
  ASSERT_TRUE(Start());
  TPlatformData& platform = *TPlatform::Instance()->GetData();
  platform.embedded = true;
  platform.viewportScale = 0.5f;
  Renderer().SetViewport({101, 0, 301, 100});
  EXPECT_EQ(graphics.device->GetViewport(), (host::Viewport{51, 0, 100, 50}));
  ASSERT_TRUE(Renderer().BeginRenderTarget(TTexture::CreateTexture(8, 8, true, TextureKind::kRenderTarget)));
  EXPECT_EQ(graphics.device->GetViewport(), (host::Viewport{0, 0, 8, 8}));
  Renderer().EndRenderTarget();
}

TEST_F(RendererImpl, TheCursorTakesATextureAndIsPlacedInTheGamesPicture) {
  ASSERT_TRUE(Start());
  TPlatform::Instance()->SetScreenMode(800, 600, true, true, 0);
  TRendererImpl& renderer = *TRendererImpl::Instance();
  renderer.SetCursorTexture(LoadPicture("hand.png", 2, 1, Solid(kRed)), 1, 0);
  renderer.SetCursorTexture(GetNullTexture(), 5, 5);
  EXPECT_THAT(Desktop().window->cursorPixels, testing::ElementsAre(kRed, kRed));
  EXPECT_EQ(Desktop().window->cursorHotSpot, (host::Point{1, 0}));
  EXPECT_THAT(Log(), HasSubstr("ERROR setting cursor: Cursor surface null."));

  EXPECT_EQ(renderer.SetCursorPosition(143, 20), (TPoint{10, 20}));
  EXPECT_EQ(renderer.SetCursorPosition(-1, 99), (TPoint{10, 20}));
}

TEST_F(RendererImpl, PreloadingUploadsATextureBeforeItsFirstDraw) {
  ASSERT_TRUE(Start());
  const auto picture = LoadPicture("picture.png", 2, 2, Coordinates);
  const uint32_t uploaded = graphics.device->GetResourceStats()->texturesInVideoMemory;
  ClassCast<TSurfaceTexture>(picture)->GetData().PreLoad();
  EXPECT_EQ(graphics.device->GetResourceStats()->texturesInVideoMemory, uploaded + 1);
}

TEST_F(RendererImpl, ResourceStatisticsAreDumpedOnlyWhileCollected) {
  ASSERT_TRUE(Start());
  SetSetting("dumpdxspecs", "1");
  EXPECT_THAT(Log(), Not(HasSubstr("This frame:")));
  SetSetting("collectdxspecs", "1");
  SetSetting("dumpdxspecs", "1");
  EXPECT_THAT(Log(), HasSubstr("Thrashing                               false"));

  graphics.keepsResourceStats = false;
  SetSetting("collectdxspecs", "1");
  EXPECT_THAT(Log(), HasSubstr("Error creating D3DQUERYTYPE_RESOURCEMANAGER query"));
}

TEST_F(RendererImpl, TheStatusTellsWhenTheGraphicsAreGone) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Renderer().QueryStatus("gfxnull"), "0");
  EXPECT_EQ(Renderer().QueryStatus("16bitmode"), "");
  SetSetting("shutdown", "1");
  EXPECT_EQ(Renderer().QueryStatus("gfxnull"), "1");
}

}  // namespace
}  // namespace FH50
