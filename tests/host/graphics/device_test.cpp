#include <gmock/gmock.h>

#include "host/graphics/devicefixture.h"
#include "support/fakegraphics.h"

namespace host {
namespace {

using DeviceTest = DeviceFixture;

TEST_F(DeviceTest, ModesHoldTheGameSizesInTheDesktopsShape) {
  const std::pair<Size, std::vector<Size>> cases[] = {
      {{1920, 1080}, {{1920, 1080}, {800, 600}, {1066, 600}, {1024, 768}, {1365, 768}}},
      {{1280, 1024}, {{1280, 1024}, {800, 600}, {800, 640}, {1024, 768}, {1024, 819}}},
      {{1024, 768}, {{1024, 768}, {800, 600}}},
  };
  for (const auto& [desktop, expected] : cases) {
    desktop_.SetDesktopSize(desktop);
    std::vector<Size> sizes;
    for (const DisplayMode& mode : Use<Graphics>().Adapters()[0]->Modes()) sizes.push_back({mode.width, mode.height});
    EXPECT_THAT(sizes, testing::UnorderedElementsAreArray(expected));
  }
}

TEST_F(DeviceTest, TheMachineReportsMasksComeFromOpenGL) {
  Caps caps;
  ASSERT_EQ(Use<Graphics>().Adapters()[0]->GetCaps(DeviceType::kHardware, caps), Result::kOk);
  using namespace capsbits;
  for (const uint32_t mask : {caps.masks.stretchFilter, caps.masks.textureAddress, caps.masks.primitive,
                              caps.masks.raster, caps.masks.device, caps.masks.vertexFormat}) {
    EXPECT_NE(mask, 0u);
  }
  EXPECT_EQ(caps.masks.stretchFilter, kShrinkNearest | kShrinkLinear | kGrowNearest | kGrowLinear);
  EXPECT_EQ(caps.masks.textureAddress & 0x1F, kWrap | kMirror | kClamp | kBorder | kIndependentUV);
  EXPECT_TRUE(caps.masks.raster & kScissorTest && caps.masks.device & kHardwareTransform);
  EXPECT_EQ(caps.masks.vertexFormat, 8u) << "OpenGL 3.3 takes at least 16 attributes";
}

TEST_F(DeviceTest, AResetSwitchesTheScreenAndKeepsManagedTextures) {
  const auto texture = NewTexture({1, 1}, {kRed});
  texture->Preload();
  device_->SetScissor(Rect{});
  PresentParameters parameters{.width = 80, .height = 60};
  ASSERT_EQ(device_->Reset(parameters), Result::kOk);
  EXPECT_EQ(window_->ClientSize(), (Size{80, 60}));
  EXPECT_EQ(device_->ReadBackBuffer().size(), 80u * 60);

  parameters = {.windowed = true};
  ASSERT_EQ(device_->Reset(parameters), Result::kOk);
  EXPECT_EQ(parameters.width, kSide);
  device_->BeginScene();
  ProjectPixels(kSide, kSide);
  device_->SetTexture(texture);
  DrawQuad({0, 0, 1, 1}, kWhite);
  EXPECT_EQ(PixelAt(0, 0), kRed);
}

TEST_F(DeviceTest, TheCursorTakesATexturesPixels) {
  device_->SetCursorImage(*NewTexture({2, 1, Format::kX8R8G8B8}, {0x123456, 0}), {1, 0});
  EXPECT_THAT(desktop_.window->cursorPixels, testing::ElementsAre(0xFF123456, kBlack));
}

TEST_F(DeviceTest, BadCallsAreRefused) {
  std::shared_ptr<Texture> texture;
  for (const TextureDesc& desc : {TextureDesc{0, 1}, {1, -1}, {1 << 20, 1}, {1, 1, Format::kR5G6B5}}) {
    EXPECT_TRUE(Failed(device_->CreateTexture(desc, texture)));
  }
  texture = NewTexture({1, 1, Format::kA8R8G8B8, TextureKind::kScratch});
  LockedPixels locked;
  texture->Lock(LockMode::kRead, locked);
  const Vertex vertices[3] = {};
  const uint16_t beyond[] = {0, 1, 3};
  const Result results[] = {
      texture->Lock(LockMode::kRead, locked),
      device_->SetTexture(texture),
      device_->SetRenderTarget(texture),
      device_->SetViewport({-1, 0, 4, 4}),
      device_->SetLight(kMaxLights, {}),
      device_->SetLight(0, {.type = LightType::kInvalid}),
      device_->BeginScene(),
      device_->SetDialogBoxMode(true),
      device_->Draw({Primitive::kTriangleList, VertexLayout::kColoured, vertices, 3, beyond}),
  };
  EXPECT_THAT(results, testing::Each(Result::kInvalidCall));
  device_->EndScene();
  EXPECT_EQ(DrawQuad({0, 0, 1, 1}, kRed), Result::kInvalidCall);
}

class FakeCard : public DeviceFixture {
 protected:
  void TearDown() override { device_.reset(); }

  support::FakeGraphics graphics_;
};

TEST_F(FakeCard, DrawsFormatsThatTheRealOneLacks) {
  const auto texture = NewTexture({2, 1, Format::kR5G6B5}, {0x001FF800});
  device_->SetTexture(texture);
  DrawQuad({0, 0, 2, 1}, kWhite);
  EXPECT_EQ(std::pair(PixelAt(0, 0), PixelAt(1, 0)), std::pair(kRed, kBlue));
}

}  // namespace
}  // namespace host
